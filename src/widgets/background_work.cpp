#include "widgets/background_work.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTimer>
#include <exception>
#include <thread>

#include "platform/progress.h"

namespace widgets {
namespace {

constexpr std::chrono::milliseconds kLookInterval{50};

std::function<void(const std::stop_token&)>& Hook() {
    static std::function<void(const std::stop_token&)> hook;
    return hook;
}

}  // namespace

bool BackgroundWork::RunInThread(const WorkWindow& window, const Work& work) {
    return Run(window, work, {});
}

bool BackgroundWork::RunInSteps(const WorkWindow& window, const Step& step) {
    return Run(window, {}, step);
}

bool BackgroundWork::Run(const WorkWindow& window, const Work& work, const Step& step) {
    stop_ = std::stop_source();
    progress_.position = 0;
    progress_.maximum = 0;
    progress_.stage = 0;
    shownMaximum_ = 0;
    running_ = true;
    const auto notRunning = qScopeGuard([this] { running_ = false; });
    QElapsedTimer elapsed;
    elapsed.start();
    std::unique_ptr<platform::Progress> shown;
    // The window's thread waits for events, and for these: the lapse of the look interval, and the end of
    // the work.
    QTimer waker;
    waker.start(kLookInterval);
    QObject wakeUp;
    std::atomic<bool> done = false;
    std::exception_ptr workFailure;
    std::jthread worker;
    if (work) {
        worker = std::jthread([&, stop = stop_.get_token()] {
            try {
                work(stop, progress_);
            } catch (...) {
                workFailure = std::current_exception();
            }
            done = true;
            QMetaObject::invokeMethod(
                &wakeUp, [] {}, Qt::QueuedConnection);
        });
    }
    try {
        while (step ? !stop_.stop_requested() && step(progress_) : !done) {
            if (!shown && elapsed.elapsed() >= window.showAfter.count()) {
                shown = std::make_unique<platform::Progress>(
                    platform::WaitState{.text = window.text(progress_), .onCancel = [this] { Stop(); }});
            }
            ShowProgress(window, shown);
            QCoreApplication::processEvents(step ? QEventLoop::AllEvents : QEventLoop::WaitForMoreEvents);
        }
    } catch (...) {
        Stop();
        throw;  // the thread is joined on the way out
    }
    const bool stopped = stop_.stop_requested();
    if (worker.joinable()) {
        worker.join();
    }
    if (workFailure) {
        std::rethrow_exception(workFailure);
    }
    return !stopped;
}

void BackgroundWork::ShowProgress(const WorkWindow& window,
                                  std::unique_ptr<platform::Progress>& shown) const {
    if (!shown) {
        return;
    }
    const int64_t maximum = progress_.maximum;
    if (maximum != shownMaximum_) {
        shownMaximum_ = maximum;
        shown->Restart(window.text(progress_), maximum);
    }
    shown->SetPosition(progress_.position, [&] { return window.text(progress_); });
}

void BetweenBackgroundSteps(const std::stop_token& stop) {
    if (Hook()) {
        Hook()(stop);
    }
}

void SetBetweenBackgroundSteps(std::function<void(const std::stop_token&)> hook) {
    Hook() = std::move(hook);
}

}  // namespace widgets
