#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stop_token>

namespace platform {
class Progress;
}

namespace widgets {

/// How far background work has come, written by the work and read by the window's thread.
struct WorkProgress {
    std::atomic<int64_t> position = 0;
    std::atomic<int64_t> maximum = 0;  ///< 0: not known yet.
    /// Which stage of its work the work is in, 0 for the first: for a text that names the stage, since what
    /// the position counts may differ from one stage to the next. Set after the position and the maximum.
    std::atomic<int> stage = 0;
};

/// What the wait window says of the work.
struct WorkWindow {
    std::chrono::milliseconds showAfter{0};
    /// The text for the progress so far.
    std::function<QString(const WorkProgress&)> text;
};

/// Long work that keeps the window alive: it runs while the window's thread goes on handling events, and the
/// wait window shows its progress, with a cancel button that stops it, once it takes longer than
/// `showAfter`.
class BackgroundWork {
public:
    using Work = std::function<void(const std::stop_token&, WorkProgress&)>;
    /// One step on the window's thread; false when the work is done.
    using Step = std::function<bool(WorkProgress&)>;

    /// Runs `work` in a thread of its own. False when it was stopped; what it throws is thrown here.
    bool RunInThread(const WorkWindow& window, const Work& work);
    /// Runs `step` on this thread until it is done, handling events between the steps: for work that must
    /// stay on the window's thread, such as printing on a printer.
    bool RunInSteps(const WorkWindow& window, const Step& step);

    bool IsRunning() const { return running_; }
    /// Asks the running work to stop, as the cancel button does.
    void Stop() { stop_.request_stop(); }

private:
    /// Runs `work` in a thread, or `step` until it is false.
    bool Run(const WorkWindow& window, const Work& work, const Step& step);
    void ShowProgress(const WorkWindow& window, std::unique_ptr<platform::Progress>& shown) const;

    std::stop_source stop_;
    WorkProgress progress_;
    bool running_ = false;
    mutable int64_t shownMaximum_ = 0;
};

/// Called by background work between two of its steps (a block read, a page printed). Tests hold the work
/// here, so that they can act while it is under way without timing anything.
void BetweenBackgroundSteps(const std::stop_token& stop);

/// Sets what BetweenBackgroundSteps calls; only while no background work runs.
void SetBetweenBackgroundSteps(std::function<void(const std::stop_token&)> hook);

}  // namespace widgets
