#pragma once

#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

enum class MessageKind { Warning, Error, Information, Confirmation, Custom };

/// In the order in which a message box shows them.
enum class Button { Yes, No, OK, Cancel, Abort, Retry, Ignore, All, NoToAll, YesToAll, Help, Close };

/// A message or a question. The text is shown as it stands; CR, LF and CR LF all break the line.
struct Message {
    QString text;
    MessageKind kind = MessageKind::Information;
    std::vector<Button> buttons = {Button::OK};
    QString caption;             ///< Empty: the program's title and the kind.
    QStringList buttonCaptions;  ///< Replace the default captions, in the order shown.
    QString color;               ///< A colour name for the text; empty: navy.
    /// Yes deletes, replaces or overwrites stored data or a file. The refusal then has the focus, so that an
    /// Enter pressed out of habit keeps the data.
    bool destructive = false;
};

/// Called when the user presses the wait window's cancel button. It runs inside the ShowWait... call of the
/// waiting loop, not inside the event loop, so it may ask a question and may throw.
using CancelHandler = std::function<void()>;

/// What the wait window shows.
struct WaitState {
    QString text;
    int64_t maximum = 0;  ///< 0: busy, without a measure.
    int64_t position = 0;
    bool showTimer = false;
    CancelHandler onCancel;  ///< Empty: no cancel button.
};

/// A text file to show, and what to call it.
struct ShownFile {
    QString path;
    /// The window's title; empty: the viewer's own, with the file's name.
    QString caption;
    /// What a print of it is called, in the print queue and as the name proposed for a PDF; empty: the
    /// caption, or else the file's name.
    QString printName;
};

/// How logic talks to the user without knowing of windows.
class Prompter {
public:
    virtual ~Prompter() = default;

    /// The button pressed; Cancel when the box was closed without one.
    virtual Button Ask(const Message& message) = 0;
    virtual void ShowWait(const WaitState& state) = 0;
    virtual void CloseWait() = 0;
    /// Work starts inside other work: remembers how the wait window stands (shown or hidden, what it says,
    /// the window that it belongs to, where the keyboard is), for RestoreWait. Calls nest.
    virtual void SaveWait() {}
    /// The inner work has ended, was cancelled or threw: the wait window and the keyboard are again as the
    /// matching SaveWait found them. Handles no events and throws nothing.
    virtual void RestoreWait() noexcept {}
    /// Shows a text file, such as an error list or a log, until the user closes it.
    virtual void ShowFile(const ShownFile& file) = 0;
    /// Whether someone sees the wait window and can press its cancel button. Work that may wait without end
    /// asks: in a run that nobody watches, it gives up after a while instead.
    virtual bool IsWatched() const { return false; }
};

/// Makes `prompter` the one that the functions below talk to, until the scope ends.
class PrompterScope {
public:
    explicit PrompterScope(Prompter& prompter);
    ~PrompterScope();
    Q_DISABLE_COPY_MOVE(PrompterScope)

private:
    Prompter* previous_;
};

/// The prompter of the innermost scope; outside any, one that writes to standard error.
Prompter& CurrentPrompter();

/// A plain box with the program's title and no icon.
void ShowMessage(const QString& text);
void MsgInfo(const QString& text, const QString& caption = {});
void MsgWarning(const QString& text, const QString& caption = {});
void MsgError(const QString& text, const QString& caption = {});
/// The questions are true for Yes or OK only; closing the box is a refusal.
bool MsgYesNo(const QString& text, const QString& caption = {});
bool MsgYesCancel(const QString& text, const QString& caption = {});
bool MsgOkCancel(const QString& text, const QString& caption = {});
/// The same questions, for a Yes that deletes, replaces or overwrites (see Message::destructive).
bool MsgYesNoDestructive(const QString& text, const QString& caption = {});
bool MsgYesCancelDestructive(const QString& text, const QString& caption = {});
bool MsgOkCancelDestructive(const QString& text, const QString& caption = {});
Button MsgCustom(const Message& message);

void ShowFile(const QString& path, const QString& caption = {});
void ShowFile(const ShownFile& file);

// Prefer Progress (platform/progress.h), which closes the window whatever happens.
void ShowWait(const QString& text);
void ShowWaitCopy(const QString& text, const CancelHandler& onCancel = {});
void ShowWaitProgress(const WaitState& state);
void CloseWait();

/// Set by a cancel handler, tested by the loop that it cancels; a run clears it when it starts.
inline bool gStopFlag = false;

}  // namespace platform
