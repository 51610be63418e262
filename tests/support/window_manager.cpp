/*
 * Repeats a test in a second process under Xvfb and openbox. The parent calls
 * RunUnderWindowManager, which sets a variable for the child; in the child UnderWindowManager sees
 * it, and AwaitWindowManager polls the root window until the window manager has announced itself.
 * A test has to ask UnderWindowManager first, or the child would start another child.
 */
#include "support/window_manager.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <memory>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include "support/tools.h"

namespace support {
namespace {

constexpr char kSwitch[] = "QAV_TEST_WINDOW_MANAGER";

/// Whether a window manager has said on the root window that it runs, as those of the desktops do.
bool WindowManagerRuns(xcb_connection_t* connection) {
    constexpr char kCheck[] = "_NET_SUPPORTING_WM_CHECK";
    // The 0 has the server create the atom if no one has used the name yet, so asking before the
    // window manager starts works too. The length leaves out the terminating null.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof kCheck - 1, kCheck), nullptr),
        &free);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> property(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr),
        &free);
    return property && xcb_get_property_value_length(property.get()) > 0;
}

}  // namespace

bool UnderWindowManager() {
    return qEnvironmentVariableIsSet(kSwitch);
}

void AwaitWindowManager() {
    constexpr int kStartMs = 10'000;
    constexpr int kPollMs = 20;
    // Null on any platform other than X11, such as offscreen.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) {
        throw std::runtime_error("no X server");
    }
    for (const QDeadlineTimer deadline(kStartMs); !WindowManagerRuns(x11->connection());) {
        if (deadline.hasExpired()) {
            throw std::runtime_error("the window manager did not start");
        }
        QThread::msleep(kPollMs);
    }
}

void RunUnderWindowManager() {
    // There is a current test only while one runs, so this must be called from within a test.
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    // The shell takes the program's path as "$0" and the filter as "$@". With exec the test
    // program replaces the shell, so its exit code is the one that comes back.
    const ToolResult run =
        RunTool("env", {QString(kSwitch) + "=1", "QT_QPA_PLATFORM=xcb", "xvfb-run", "--auto-servernum",
                        "--server-args=-screen 0 1280x1024x24", "sh", "-c",
                        R"(openbox --sm-disable >/dev/null 2>&1 & exec "$0" "$@")",
                        QCoreApplication::applicationFilePath(),
                        QString("--gtest_filter=%1.%2").arg(test.test_suite_name(), test.name())});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString() << run.errors.toStdString();
}

}  // namespace support
