#pragma once

#include <QElapsedTimer>
#include <functional>

#include "platform/prompter.h"

namespace platform {

/// Shows the wait window for as long as it lives. Updates are throttled, so a loop may report every row.
/// One Progress may live inside another, as a print inside an audit: when the inner one ends, however it
/// ends, the wait window is again as the outer one had it, shown or hidden.
class Progress {
public:
    explicit Progress(WaitState state);
    explicit Progress(const QString& text, int64_t maximum = 0) : Progress(WaitState{text, maximum}) {}
    ~Progress();
    Q_DISABLE_COPY_MOVE(Progress)

    /// Throws whatever the cancel handler throws.
    void SetPosition(int64_t position);
    /// The same, with a text that is made only when it is shown: for a text that costs something to build.
    void SetPosition(int64_t position, const std::function<QString()>& text);
    void Advance() { SetPosition(state_.position + 1); }
    /// The same, shown at once whatever the pace of updates: for steps of which the user should see each.
    void ShowPosition(int64_t position);
    /// The text for the next update.
    void SetText(const QString& text) { state_.text = text; }
    /// Starts the next stage of the work and shows it at once.
    void Restart(const QString& text, int64_t maximum = 0);

private:
    bool IsDue() const;
    void Show();
    /// Leaves the wait window as this one found it.
    void LeaveWindow() noexcept;

    WaitState state_;
    QElapsedTimer sinceShown_;
    Prompter& prompter_;  ///< The one that was asked to save the window, and that restores it.
    Progress* outer_;
};

}  // namespace platform
