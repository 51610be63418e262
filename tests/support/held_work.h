#pragma once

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

}  // namespace support
