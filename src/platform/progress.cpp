#include "platform/progress.h"

#include <utility>

namespace platform {
namespace {

constexpr int kUpdateIntervalMs = 50;

Progress* innermost = nullptr;

}  // namespace

Progress::Progress(WaitState state) : state_(std::move(state)) {
    Show();
    outer_ = std::exchange(innermost, this);
}

Progress::~Progress() {
    innermost = outer_;
    if (outer_) {
        outer_->sinceShown_.invalidate();
    } else {
        CloseWait();
    }
}

void Progress::SetPosition(int64_t position) {
    state_.position = position;
    if (!sinceShown_.isValid() || sinceShown_.hasExpired(kUpdateIntervalMs)) {
        Show();
    }
}

void Progress::Restart(const QString& text, int64_t maximum) {
    state_.text = text;
    state_.maximum = maximum;
    state_.position = 0;
    Show();
}

void Progress::Show() {
    ShowWaitProgress(state_);
    sinceShown_.start();
}

}  // namespace platform
