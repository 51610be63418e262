/*
 * Stops background work at a step through a hook, and polls for the wait window while the work
 * stands still. The hook spins until Release or a stop request; the poll is a timer and needs a
 * running event loop.
 */
#include "support/held_work.h"

#include <QApplication>
#include <QWindow>
#include <thread>

#include "support/windows.h"
#include "widgets/background_work.h"
#include "widgets/wait_window.h"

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
    // The hook captures this, so it must not outlive the object.
    widgets::SetBetweenBackgroundSteps({});
}

WaitWindowWatch::WaitWindowWatch(QWidget& window, bool cancel) {
    looking_.callOnTimeout([this, &window, cancel] {
        auto* wait = dynamic_cast<widgets::TfrmWait*>(QApplication::activeModalWidget());
        if (!wait || !wait->isActiveWindow() || !held_.WasHeld()) {
            return;
        }
        // Stopped before acting, so that the check runs once.
        looking_.stop();
        seen_ = true;
        EXPECT_EQ(wait->windowHandle()->transientParent(), window.windowHandle()) << "not above its window";
        cancel ? PressInWindow(*wait, Qt::Key_Escape) : held_.Release();
    });
    looking_.start(1);
}

}  // namespace support
