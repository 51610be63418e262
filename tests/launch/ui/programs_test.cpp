#include "launch/ui/programs.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include "appbase/start_up.h"
#include "common/program_registry.h"
#include "common/proxy.h"
#include "platform/encoding.h"
#include "platform/instance_lock.h"
#include "platform/registry.h"
#include "support/certificates.h"
#include "support/held_settings.h"
#include "support/running_program.h"
#include "support/tools.h"
#include "support/windows.h"
#include "upload/engine_fixture.h"

namespace launch {
namespace {

using support::OnNextDialog;
using support::RunTool;
using support::Type;

/// What the run log of an upload by password names up to the check of the prepared package.
const QStringList kStartSteps{"Step-1",
                              "Step-2",
                              "Step-3",
                              "Step-5 -- Menu Call In -> ParamCount > 0 Begin",
                              "Step-5-1 Begin",
                              "Step-5-1 End",
                              "Step-5-2 Begin",
                              "Step-5-2 End",
                              "Step-7 Cert Upload Ask Password Begin",
                              "Step-7 Cert Upload Ask Password End",
                              "Step-7 Cert Upload Prepare Begin"};

class QavSendTest : public upload::EngineFixture {
protected:
    QavSendTest() {
        Prepare(support::kBan);
        common::SaveDataYM(support::kPeriod);
    }

    /// The steps that the run log names, in their order.
    QStringList SendLogSteps() const {
        QStringList steps;
        const QString log = platform::FromCp950(platform::ReadFile(Home() + "/Log/qavUpload.log"));
        for (const QString& line : log.split("\r\n")) {
            if (const qsizetype start = line.indexOf("qavUpload "); start >= 0) {
                steps << line.mid(start + QString("qavUpload ").size());
            }
        }
        return steps;
    }

    /// The QavDesk whose upload step prepared the filing, and which the user keeps open.
    std::optional<upload::WorkFileClaim> preparer{std::in_place};

    /// Runs the program, typing `keys` into its first dialog.
    int Start(const QStringList& commandLine, const QString& keys = support::kAccountPassword) {
        CloseDatabases();
        OnNextDialog([keys](QWidget&) { Type(keys + '\n'); });
        return RunQavSend(commandLine);
    }

    const QStringList arguments{"/browser", Write("a.ozet", support::kBan + QByteArray("1"))};
};

TEST_F(QavSendTest, FilesWhatTheBrowserNamesUnlessAnotherInstanceRuns) {
    {
        const platform::InstanceLock other("PREVINST:QavSend");
        EXPECT_EQ(RunQavSend(arguments), 1);
        EXPECT_TRUE(server.Requests().isEmpty());
    }
    {
        const support::SpoiledInstanceLock spoiled("PREVINST:QavSend");
        EXPECT_EQ(appbase::RunProgram([&] { return RunQavSend(arguments); }), 1);
        EXPECT_TRUE(prompter.Saw("無法在暫存資料夾"));
    }
    EXPECT_EQ(Start(arguments), 0) << TakeShown().toStdString();
    EXPECT_EQ(server.Filings().size(), 1);
    EXPECT_FALSE(Receipt().isEmpty());
    EXPECT_THAT(SendLogSteps(),
                testing::ElementsAreArray(kStartSteps + QStringList{
                                                            "Step-7 Cert Upload Prepare End",
                                                            "Step-7 Cert Upload Begin",
                                                            "Step-7 Cert Single Upload Begin",
                                                            "Step-7 Cert Single Upload End",
                                                            "Step-7 Cert Upload End",
                                                            "Step-5 -- Check Call In -> ParamCount > 0 End",
                                                            "Step-21E Upload Terminate",
                                                        }));
}

TEST_F(QavSendTest, AChangedPackageOrAPasswordNotGivenEndsTheRunAtOnce) {
    CloseDatabases();
    OnNextDialog([](QWidget&) { support::Press(Qt::Key_Escape); });
    EXPECT_EQ(RunQavSend(arguments), 1);
    EXPECT_THAT(SendLogSteps(), testing::ElementsAreArray(kStartSteps.mid(0, kStartSteps.size() - 1)));

    platform::AppendToFile(upload::WorkFile(support::kBan, ".PKT_U"), "x");
    EXPECT_EQ(Start(arguments), 1);
    EXPECT_TRUE(prompter.Saw("上傳報表記錄檔被異動"));
    EXPECT_TRUE(server.Requests().isEmpty());
    EXPECT_THAT(SendLogSteps(), testing::ElementsAreArray(kStartSteps));
}

TEST_F(QavSendTest, SendsWhatARunningQavDeskPreparedAndNothingThatAKilledOneLeft) {
    support::RunningProgram desk(*this, QAV_DESK_PROGRAM, "UpLoad/qav.log", support::kDeskAtFirstWindow);
    preparer.reset();  // that QavDesk is the one that the user keeps open now
    EXPECT_EQ(Start(arguments), 0) << TakeShown().toStdString();
    EXPECT_EQ(server.Filings().size(), 1);

    desk.Kill();
    EXPECT_EQ(Start(arguments), 1);
    EXPECT_TRUE(prompter.Saw("上傳報表記錄檔被異動"));
    EXPECT_EQ(server.Filings().size(), 1);
    for (const char* ending : {".PKT_U", ".CSV", ".PAY", ".PZF", ".UTET", ".RGD"}) {
        EXPECT_FALSE(platform::FileExists(upload::WorkFile(support::kBan, ending))) << ending;
    }
}

TEST_F(QavSendTest, FilesWithADisketteWhateverTheThirdArgument) {
    support::InsertDiskette(server.Ca().IssueHolder("虛構測試", support::kBan));
    const QString keys = QString("\n\n") + support::kDiskettePassword + '\n';
    EXPECT_EQ(Start({support::kBan, "0", "L"}, keys), 0) << qPrintable(TakeShown());
    EXPECT_EQ(server.Filings().size(), 1);
    // The diskette's wizard asks no password.
    EXPECT_THAT(
        SendLogSteps().mid(kStartSteps.indexOf("Step-5-2 End") + 1),
        testing::ElementsAre("Step-6 GCA Upload Prepare Begin", "Step-6 GCA Upload Prepare End",
                             "Step-6 GCA Upload Begin", "Step-6 GCA Upload End",
                             "Step-5 -- Check Call In -> ParamCount > 0 End", "Step-21E Upload Terminate"));
}

TEST_F(QavSendTest, FilesWithABusinessCardAndFetchesALostReceiptAgain) {
    support::CardReader reader(*this);
    reader.Insert(server.Ca().IssueHolder("虛構測試", support::kBan));
    ASSERT_EQ(Start({support::kBan, "2"}, support::kCardPin), 0) << qPrintable(TakeShown());

    // A re-issue does not look at the package.
    platform::AppendToFile(upload::WorkFile(support::kBan, ".PKT_U"), "x");
    for (const auto& [kind, keys] : {std::pair{"1", support::kAccountPassword}, {"2", support::kCardPin}}) {
        ASSERT_TRUE(platform::RemoveFile(PrintFile(support::kBan, ".b64")));
        EXPECT_EQ(Start({support::kBan, kind, "L"}, keys), 0) << qPrintable(TakeShown());
        EXPECT_FALSE(Receipt().isEmpty());
    }
    EXPECT_EQ(server.Filings().size(), 1);
}

TEST_F(QavSendTest, FilesABatchOnlyWithTheAgentsOwnCard) {
    const QString agent = "A123456789";
    const QStringList bans{support::MadeUpBan(0), support::MadeUpBan(1)};
    QString list = "*****" + agent + ".000\r\n" + agent + ",虛構事務所\r\n*****" + agent + ".001\r\n";
    for (const QString& ban : bans) {
        list += Prepare(ban) + "\r\n";
    }
    platform::WriteFile(upload::WorkFile(agent, ".lst"), list.toUtf8());
    support::CardReader reader(*this);

    reader.Insert(server.Ca().IssueHolder("別人", "1234"));
    CloseDatabases();
    EXPECT_EQ(RunQavSend({agent, "3", "2"}), 1);
    EXPECT_TRUE(prompter.Saw("憑證資料與申報資料統一編號不符"));
    EXPECT_TRUE(server.Requests().isEmpty());

    reader.Insert(server.Ca().IssueHolder("王虛構", "6789"));
    prompter.Answer(platform::Button::Cancel);
    EXPECT_EQ(Start({agent, "3", "2"}, support::kCardPin), 0) << qPrintable(TakeShown());
    for (const QString& ban : bans) {
        EXPECT_THAT(Receipt(ban), upload::Mentions(ban));
    }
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
    const uint64_t turnsBefore = support::SettingsStoreTurns();
    EXPECT_EQ(RunPrepAid(), 0);
    EXPECT_EQ(support::SettingsStoreTurns(), turnsBefore + 1)
        << "no other program can take the store between its values, and be stopped there";
    EXPECT_TRUE(sandbox.prompter.Saw("無法取得密碼"));
    const QString stored = common::ReadQavSetting("proxy_password");
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_FALSE(QByteArray::fromBase64(stored.toLatin1()).contains(QString("密碼+1").toUtf8()));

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

// Another program of the system was stopped while it wrote its settings: the user who would not wait for them
// ends PrepAid as every other program, with 1, and the proxy stored before stays whole.
TEST(PrepAid, ACancelledWaitForTheSettingsEndsItWithOneAndKeepsTheProxyStoredBefore) {
    support::Sandbox sandbox;
    const platform::RegistryKey registry = platform::QavRegistry();
    registry.Write("proxy_ip", "old.example");
    registry.Write("proxy_port", "3128");
    sandbox.prompter.watched = true;
    std::optional<support::HeldSettingsStore> held;
    QTimer user;  // the program ends while its dialog is up, which OnNextDialog would take for a fault
    user.callOnTimeout([&] {
        if (QWidget* dialog = QApplication::activeModalWidget(); dialog && dialog->isActiveWindow()) {
            user.stop();
            support::Click(*dialog, "清空");
            held.emplace();
            sandbox.prompter.PressCancel();
            Type("new.example\t8080\n");
        }
    });
    user.start(10);

    EXPECT_EQ(appbase::RunProgram(RunPrepAid), 1);
    EXPECT_THAT(sandbox.prompter.Texts(), testing::IsEmpty());
    EXPECT_EQ(registry.Read("proxy_ip") + ":" + registry.Read("proxy_port"), "old.example:3128");
    // The test program goes on: a main loop that starts clears the quit that ended every loop.
    QTimer::singleShot(0, [] { QCoreApplication::exit(); });
    QCoreApplication::exec();
}

}  // namespace
}  // namespace launch
