#pragma once

#include <QElapsedTimer>

#include "platform/prompter.h"

namespace platform {

/// Shows the wait window for as long as it lives. Updates are throttled, so a loop may report every row.
/// One Progress may live inside another: the outer one comes back when the inner one ends.
class Progress {
public:
    explicit Progress(WaitState state);
    explicit Progress(const QString& text, int64_t maximum = 0) : Progress(WaitState{text, maximum}) {}
    ~Progress();
    Q_DISABLE_COPY_MOVE(Progress)

    /// Throws whatever the cancel handler throws.
    void SetPosition(int64_t position);
    void Advance() { SetPosition(state_.position + 1); }
    /// The text for the next update.
    void SetText(const QString& text) { state_.text = text; }
    /// Starts the next stage of the work and shows it at once.
    void Restart(const QString& text, int64_t maximum = 0);

private:
    void Show();

    WaitState state_;
    QElapsedTimer sinceShown_;
    Progress* outer_ = nullptr;
};

}  // namespace platform
