#include "launch/ui/programs.h"

#include <QLineEdit>

#include "common/program_registry.h"
#include "common/proxy.h"
#include "platform/instance_lock.h"
#include "platform/registry.h"
#include "support/tools.h"
#include "support/windows.h"
#include "upload/engine_fixture.h"

namespace launch {
namespace {

using support::OnNextDialog;
using support::RunTool;
using support::Type;

class QavSendTest : public upload::EngineFixture {
protected:
    QavSendTest() {
        Prepare(support::kBan);
        common::SaveDataYM(support::kPeriod);
        CloseDatabases();
        OnNextDialog([](QWidget&) { Type(QString(support::kAccountPassword) + '\n'); });
    }

    const QStringList arguments{"/browser", Write("a.ozet", support::kBan + QByteArray("1"))};
};

TEST_F(QavSendTest, FilesWhatTheBrowserNamesUnlessAnotherInstanceRuns) {
    {
        const platform::InstanceLock other("PREVINST:QavSend");
        EXPECT_EQ(RunQavSend(arguments), 1);
        EXPECT_TRUE(server.Requests().isEmpty());
    }
    EXPECT_EQ(RunQavSend(arguments), 0) << TakeShown().toStdString();
    EXPECT_EQ(server.Filings().size(), 1);
    EXPECT_FALSE(Receipt().isEmpty());
    EXPECT_TRUE(platform::ReadFile(Home() + "/Log/qavUpload.log").endsWith("Step-21E Upload Terminate\r\n"));
}

TEST_F(QavSendTest, AChangedPackageIsNotSent) {
    platform::AppendToFile(upload::WorkFile(support::kBan, ".PKT_U"), "x");
    EXPECT_EQ(RunQavSend(arguments), 1);
    EXPECT_TRUE(prompter.Saw("上傳報表記錄檔被異動"));
    EXPECT_TRUE(server.Requests().isEmpty());
}

TEST(QavSendFileType, IsKnownToTheDesktopUntilItIsRemoved) {
    const support::Sandbox sandbox;
    const auto run = [&](const QStringList& command) {
        return RunTool("env", QStringList{"-u", "QT_QPA_PLATFORM", "-u", "DISPLAY",
                                          "XDG_DATA_HOME=" + sandbox.Path("data")} +
                                  command);
    };
    const QString program = sandbox.Path("home/報稅 100%$/QavSend");
    platform::MakeFolder(QFileInfo(program).path());
    ASSERT_TRUE(QFile::copy(QAV_SEND_PROGRAM, program));
    const auto knowsType = [&] {
        return platform::ReadFile(sandbox.Path("data/mime/globs2")).contains("*.ozet");
    };
    const QString entry = sandbox.Path("data/applications/qav-send.desktop");

    ASSERT_EQ(run({program, "/regserver"}).exitCode, 0);
    EXPECT_TRUE(knowsType());
    EXPECT_TRUE(platform::ReadFile(entry).contains(R"(/報稅 100%%\\$/QavSend" /browser %f)"));
    EXPECT_TRUE(
        platform::ReadFile(sandbox.Path("config/mimeapps.list")).contains("x-ozetqav=qav-send.desktop"));

    ASSERT_EQ(run({program, "/UnRegServer"}).exitCode, 0);
    EXPECT_FALSE(knowsType());
    EXPECT_FALSE(QFile::exists(entry));

    EXPECT_EQ(run({"PATH=/nowhere", program}).exitCode, 1) << "without the desktop's tools";
}

TEST(PrepAid, StoresAProxyThatTheOtherProgramsUseOnlyWhenConfirmedAndValid) {
    support::Sandbox sandbox;
    platform::QavRegistry().Write("proxy_password", "not Base64!");
    OnNextDialog([&](QWidget& dialog) {
        support::Click(dialog, "清空");
        Type("proxy.example\t80x\tme\t密碼+1\n");
        EXPECT_TRUE(sandbox.prompter.Saw("不是有效的號碼"));
        EXPECT_EQ(common::ReadQavSetting("proxy_ip"), "");
        support::Child<QLineEdit>(dialog, "edProxyPort").setText("8080");
        support::Snapshot(dialog, "proxy");
        Type("\n");
    });
    EXPECT_EQ(RunPrepAid(), 0);
    EXPECT_TRUE(sandbox.prompter.Saw("無法取得密碼"));

    OnNextDialog([](QWidget& dialog) {
        EXPECT_EQ(support::Child<QLineEdit>(dialog, "edProxyPassword").text(), "密碼+1");
        support::Click(dialog, "清空");
        support::Click(dialog, "取消");
    });
    RunPrepAid();

    platform::HttpOptions options;
    common::ApplyProxySettings(options);
    ASSERT_TRUE(options.proxy);
    EXPECT_EQ(options.proxy->host + options.proxy->user + options.proxy->password, "proxy.exampleme密碼+1");
    EXPECT_EQ(options.proxy->port, 8080);
}

}  // namespace
}  // namespace launch
