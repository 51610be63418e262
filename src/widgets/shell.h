#pragma once

#include <QWidget>
#include <memory>

namespace widgets {

enum class StatusKind {
    Information,  ///< Cleared after a few seconds.
    Error,        ///< An error or a field's hint; cleared after a few seconds.
    Period,       ///< Stays until it is replaced.
};

/// What a screen may ask of the program's main window.
class Shell {
public:
    virtual ~Shell() = default;

    virtual void ShowStatusMsg(StatusKind kind, const QString& text) = 0;
    /// Enables or disables the main menu. Screens hold a MenuLock instead of calling this.
    virtual void MainMenu1Switch(bool enabled) = 0;
    /// Takes the window over and shows it maximised in the main window. Closing it deletes it.
    virtual void OpenMdiChild(std::unique_ptr<QWidget> window) = 0;
    /// The windows opened by OpenMdiChild that are still open, oldest first.
    virtual QList<QWidget*> MdiChildren() const = 0;
    virtual void ActivateMdiChild(QWidget& window) = 0;
    /// The parent for modal dialogs; may be null.
    virtual QWidget* Window() = 0;
};

/// Makes `shell` the current one until the scope ends. A main window holds one as a member.
class ShellScope {
public:
    explicit ShellScope(Shell& shell);
    ~ShellScope();
    Q_DISABLE_COPY_MOVE(ShellScope)

private:
    Shell* previous_;
};

/// The shell of the innermost scope; outside any, a PlainShell.
Shell& CurrentShell();

inline void ShowStatusMsg(StatusKind kind, const QString& text) {
    CurrentShell().ShowStatusMsg(kind, text);
}

/// Keeps the main menu off while it lives. Locks nest: the menu comes back with the last one.
class MenuLock {
public:
    MenuLock();
    ~MenuLock();
    Q_DISABLE_COPY_MOVE(MenuLock)
};

/// Closes a screen together with the frame that the shell put around it.
void CloseScreen(QWidget& screen);

/// Brings the first open window of type Form that `matches` to the front; null when there is none.
template <class Form, class Predicate>
Form* ActivateOpenForm(Predicate matches) {
    for (QWidget* window : CurrentShell().MdiChildren()) {
        auto* form = dynamic_cast<Form*>(window);
        if (form && matches(*form)) {
            CurrentShell().ActivateMdiChild(*form);
            return form;
        }
    }
    return nullptr;
}

}  // namespace widgets
