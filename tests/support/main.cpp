#include <gmock/gmock.h>

#include "support/window_manager.h"
#include "support/windows.h"
#include "widgets/application.h"

namespace {

/// A script for a dialog that never opened would otherwise pass unnoticed, with all its expectations.
class DialogScriptCheck : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        EXPECT_EQ(support::DiscardDialogScripts(), 0) << "an expected dialog never opened";
    }
};

/// The windowless platform reports every window call that it does not support.
void DropPlatformNoise(QtMsgType, const QMessageLogContext&, const QString& text) {
    if (!text.startsWith("This plugin does not support") && !text.contains("XDG_RUNTIME_DIR")) {
        std::cerr << text.toStdString() << '\n';
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!support::UnderWindowManager()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qInstallMessageHandler(DropPlatformNoise);
    testing::InitGoogleMock(&argc, argv);
    const widgets::Application application(argc, argv, "測試程式");
    if (support::UnderWindowManager()) {
        support::AwaitWindowManager();
    }
    testing::UnitTest::GetInstance()->listeners().Append(new DialogScriptCheck);
    return RUN_ALL_TESTS();
}
