#include "support/held_work.h"

#include <thread>

#include "widgets/background_work.h"

namespace support {

HeldBackgroundWork::HeldBackgroundWork() {
    widgets::SetBetweenBackgroundSteps([this](const std::stop_token& stop) {
        held_ = true;
        while (!released_ && !stop.stop_requested()) {
            std::this_thread::yield();
        }
    });
}

HeldBackgroundWork::~HeldBackgroundWork() {
    widgets::SetBetweenBackgroundSteps({});
}

}  // namespace support
