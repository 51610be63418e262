/*
 * Drives the wait window of the current prompter through a chain of nested objects. Each
 * constructor links to the innermost one before it, has the prompter save the window if there is
 * one, and shows its own state. The destructor undoes this, so objects must end in the reverse
 * order of their creation. Plain position updates in between reach the prompter only once the
 * interval has passed.
 */
#include "platform/progress.h"

#include <utility>

namespace platform {
namespace {

constexpr int kUpdateIntervalMs = 50;

Progress* innermost = nullptr;

}  // namespace

Progress::Progress(WaitState state)
    : state_(std::move(state)), prompter_(CurrentPrompter()), outer_(innermost) {
    if (outer_) {
        prompter_.SaveWait();
    }
    try {
        Show();
    } catch (...) {
        // No destructor runs after a constructor that throws, so the window is put back here.
        LeaveWindow();
        throw;
    }
    innermost = this;
}

Progress::~Progress() {
    innermost = outer_;
    LeaveWindow();
}

void Progress::LeaveWindow() noexcept {
    if (outer_) {
        prompter_.RestoreWait();
        // Makes the outer one's next update due at once.
        outer_->sinceShown_.invalidate();
    } else {
        prompter_.CloseWait();
    }
}

void Progress::SetPosition(int64_t position) {
    state_.position = position;
    if (IsDue()) {
        Show();
    }
}

void Progress::SetPosition(int64_t position, const std::function<QString()>& text) {
    state_.position = position;
    if (IsDue()) {
        state_.text = text();
        Show();
    }
}

void Progress::ShowPosition(int64_t position) {
    state_.position = position;
    Show();
}

void Progress::Restart(const QString& text, int64_t maximum) {
    state_.text = text;
    state_.maximum = maximum;
    state_.position = 0;
    Show();
}

bool Progress::IsDue() const {
    return !sinceShown_.isValid() || sinceShown_.hasExpired(kUpdateIntervalMs);
}

void Progress::Show() {
    prompter_.ShowWait(state_);
    sinceShown_.start();
}

}  // namespace platform
