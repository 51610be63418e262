#pragma once

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "annex/dialogs.h"
#include "database/applicants.h"
#include "widgets/dialog.h"
#include "widgets/help.h"
#include "widgets/shell.h"

// What the attachment screens have in common.
namespace annex {

/// The business's basic data; when there are none, the user is told.
std::optional<database::TBanRec> FindBanRec(const QString& ban);

/// "統一編號：...  營業人名稱：...  稅籍編號：..."
QString BusinessLine(const database::TBanRec& business);
QLabel* PeriodLabel();
QLineEdit* BanInput(const QString& ban = {});
/// The BAN typed into `input`, trimmed; nothing, once the user has been asked for one, when it is empty.
std::optional<QString> EnteredBan(const QLineEdit& input);
widgets::HelpTopic HelpOfStep(int step);

/// A button for the body of a screen. `onClick` runs guarded.
QPushButton* NewButton(const QString& caption, const QString& name, std::function<void()> onClick);
QPushButton* HelpButton(const QString& name, std::function<void()> onClick);

/// Controls side by side; a null stands for the free space.
QHBoxLayout* Row(std::initializer_list<QWidget*> controls);

/// A modal screen. The main menu is off while it lives.
class ModalScreen : public widgets::Dialog {
public:
    using Dialog::Dialog;

protected:
    /// Runs `work`, guarded, as soon as the screen shows.
    void WhenShown(std::function<void()> work);

private:
    widgets::MenuLock menuLock_;
};

/// A screen in a tab of the main window. The main menu is off while it lives.
class PageScreen : public QWidget {
protected:
    explicit PageScreen(const QString& caption);

    /// Enter presses the focused button, or else `defaultButton_`.
    void keyPressEvent(QKeyEvent* event) override;

    QVBoxLayout* body_ = new QVBoxLayout(this);
    QPushButton* defaultButton_ = nullptr;

private:
    widgets::MenuLock menuLock_;
};

/// The logic's dialogs as real windows.
class WindowDialogs : public AnnexDialogs {
public:
    std::optional<upload::CertKind> AskCertKind() override;
    std::optional<QString> AskPassword(const QString& ban) override;
    std::optional<QString> AskPin() override;
    std::optional<QString> AskDeclaredFolder() override;
};

}  // namespace annex
