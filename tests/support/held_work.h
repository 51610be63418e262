#pragma once

#include <QTimer>
#include <QWidget>
#include <atomic>

namespace support {

/// Holds background work at its next step (widgets::BetweenBackgroundSteps) until Release, or until the work
/// is asked to stop, for as long as it lives: a test acts while the work is under way without timing it.
class HeldBackgroundWork {
public:
    HeldBackgroundWork();
    ~HeldBackgroundWork();
    HeldBackgroundWork(const HeldBackgroundWork&) = delete;
    HeldBackgroundWork& operator=(const HeldBackgroundWork&) = delete;

    void Release() { released_ = true; }
    bool WasHeld() const { return held_; }

private:
    std::atomic<bool> released_ = false;
    std::atomic<bool> held_ = false;
};

/// Holds the background work that starts in `window` until its wait window shows above that window with the
/// keyboard, then lets the work end or cancels it by Escape in the wait window.
class WaitWindowWatch {
public:
    WaitWindowWatch(QWidget& window, bool cancel);
    /// Whether the wait window showed as it should.
    bool Seen() const { return seen_; }

private:
    HeldBackgroundWork held_;
    QTimer looking_;
    bool seen_ = false;
};

}  // namespace support
