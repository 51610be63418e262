#include "launch/ui/update_window.h"

#include <QTest>

#include "launch/ui/programs.h"
#include "launch/update_fixture.h"
#include "platform/encoding.h"
#include "support/windows.h"

namespace launch {
namespace {

constexpr int kPatienceMs = 120000;

class UpdateWindowTest : public UpdateFixture {
protected:
    static QString SavedLogs() {
        QString text;
        for (const QString& name : platform::ListFiles(platform::ProgramFile("Log"), "*.log")) {
            text += platform::FromCp950(Installed("Log/" + name));
        }
        return text;
    }
};

TEST_F(UpdateWindowTest, TheRealUpdaterReplacesItselfFinishesAndStartsTheCaller) {
    const QByteArray program = platform::ReadFile(QAV_UPDATE_PROGRAM);
    Publish({{.name = "QavDesk", .content = "#!/bin/sh\necho \"$1\" >started\n", .compressed = true},
             {.name = "Update", .content = program, .installPath = "Help", .action = "U"},
             {.name = "Update", .content = "not the first", .action = "U"}});

    EXPECT_EQ(RunUpdate({"", "QavDesk \"two words\""}), 0);

    EXPECT_TRUE(prompter.Saw("新版程式即將關閉重新啟動"));
    const auto finished = [] {
        return SavedLogs().contains("並開啟報稅程式") &&
               QFileInfo(platform::ProgramFile("started")).size() > 0;
    };
    ASSERT_TRUE(QTest::qWaitFor(finished, kPatienceMs)) << SavedLogs().toStdString();
    EXPECT_TRUE(SavedLogs().contains("=已經完成更新流程！\r\n"));
    EXPECT_TRUE(Installed("Update") == program);
    EXPECT_TRUE(QFileInfo(platform::ProgramFile("Update")).isExecutable());
    EXPECT_EQ(Installed("started"), "two words\n");
    EXPECT_EQ(InstalledVersion(), "1.0.1 1130301");
}

TEST_F(UpdateWindowTest, AStalledDownloadCanBeCancelledAndTriedAgain) {
    Publish({{.name = "QavDesk"}, {.name = "slow", .delivery = support::WebReply::Delivery::Stalled}});
    TfrmUpdateMain window({});
    const auto& reload = support::Child<QPushButton>(window, "btnReload");
    QTimer user;
    bool cancelled = false;
    user.callOnTimeout([&] {
        if (!cancelled && server.Requests().size() == 3) {
            cancelled = true;
            support::Click(window, "取消下載");
        } else if (cancelled && reload.isEnabled()) {
            user.stop();
            EXPECT_EQ(Installed("QavDesk"), "old");
            EXPECT_EQ(InstalledVersion(), "1.0.0 1130101");
            Publish({{.name = "QavDesk"}});
            support::Click(window, "開始更新");
            support::Snapshot(window, "update");
            support::Click(window, "結束");
        }
    });
    user.start(std::chrono::milliseconds(10));

    EXPECT_EQ(window.Execute(), UpdateOutcome::Installed);
    EXPECT_TRUE(Installed("Log/2024031009.log").startsWith("2024-03-10 09:30:00="));
}

}  // namespace
}  // namespace launch
