#pragma once

// Tests of what only a real window system does: a window manager maps a window in its own time, where the
// offscreen platform of the other tests shows it at once.
namespace support {

/// Whether this test program draws on an X server under a window manager, as RunUnderWindowManager starts it.
bool UnderWindowManager();

/// Waits until the window manager handles the windows; the test program does so before any test there.
void AwaitWindowManager();

/// Runs the current test again in a test program of its own, on a virtual X server under a window manager,
/// and fails with what it said when it fails there.
void RunUnderWindowManager();

}  // namespace support
