#include "appbase/start_up.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>

#include "common/audit_marks.h"
#include "common/program_names.h"
#include "deskapp/desk_main.h"
#include "deskapp/main_window.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/instance_lock.h"
#include "platform/paths.h"
#include "support/database_sandbox.h"
#include "support/held_settings.h"
#include "support/real_box.h"
#include "support/running_program.h"
#include "support/windows.h"
#include "upload/work_files.h"
#include "widgets/wait_window.h"

namespace deskapp {
namespace {

using platform::Button;
using support::OnNextDialog;
using support::Press;
using testing::ElementsAre;

class DeskStartUp : public testing::Test, protected support::InstalledSandbox {
protected:
    /// The lines of the program log that tell how far the start has come, in their order.
    QStringList StartUpLines() const {
        static const QRegularExpression kStamp(R"(^\[[^\]]*\]：)");
        const QStringList marks{"申報所屬年月份", "建立DB", "資料庫路徑",  "申報年期",
                                "DB連線",         "DB更新", "< 建檔程式 >"};
        QStringList lines;
        for (QString line : platform::FromCp950(platform::ReadFile(Home() + "/qav.log")).split("\r\n")) {
            line.remove(kStamp);
            if (std::ranges::any_of(marks, [&](const QString& mark) { return line.startsWith(mark); })) {
                lines << line;
            }
        }
        return lines;
    }

    /// The upload's work files of two businesses and an agent, as the steps and QavSend leave them, and a
    /// file of someone else's. Gives their names.
    static QStringList WriteWorkFiles() {
        const QStringList names{"12345675.PKT_U", "12345675.CSV",  "12345675.PZF",   "12345675.UTET",
                                "12345675.PAY",   "12345675.PAID", "12345675.zip",   "12345675.arc",
                                "12345675.rpt",   "12345675b.rpt", "12345675.En64",  "20000003.PKT_U",
                                "20000003.BAN",   "20000003.RGD",  "A123456789.lst", "notes.txt"};
        for (const QString& name : names) {
            platform::WriteFile(platform::UserTempFolder() + '/' + name, "tax data");
        }
        return names;
    }

    static QStringList LeftOf(const QStringList& names) {
        return QDir(platform::UserTempFolder()).entryList(names, QDir::Files);
    }

    static void PassSplash() {
        OnNextDialog([](QWidget& splash) {
            QCoreApplication::processEvents();  // the notice opens over the splash
            support::ShowActive(splash);
            support::Snapshot(splash, "splash");
            Press(Qt::Key_Space);
        });
        OnNextDialog([](QWidget& notice) {
            EXPECT_TRUE(
                support::Child<QPlainTextEdit>(notice, "redDocument").toPlainText().contains("發票字軌"));
            support::Snapshot(notice, "notice");
            Press(Qt::Key_Escape);
        });
    }
};

TEST_F(DeskStartUp, AFirstStartCreatesThePeriodAndLeavingCleansUp) {
    QStringList workFiles;
    common::SaveUploadCRC("12345675", "0A0B0C0D", common::UploadPackage::Small);
    common::WriteAuditCrc("12345675", common::AuditedFile::Invoice, "0A0B0C0D");
    PassSplash();
    OnNextDialog([](QWidget&) { support::Type("11302\n"); });
    OnNextDialog([&](QWidget& reminder) {
        const auto texts = reminder.findChildren<QLabel*>();
        EXPECT_TRUE(std::ranges::any_of(texts, [](const QLabel* text) {
            return text->text().startsWith("歡迎使用營業稅Lumivane系統，");
        }));
        support::Click(reminder, "確認");
        workFiles = WriteWorkFiles();  // as the steps leave them for QavSend
        auto& window = dynamic_cast<TQAVMainFormU8&>(*widgets::CurrentShell().Window());
        const auto labels = window.statusBar()->findChildren<QLabel*>();
        EXPECT_EQ(labels.at(1)->text(), "申報年期:11303 資料所屬:11302");
        prompter.Answer({Button::No, Button::Yes});
        window.Run(Action::Exit);
        EXPECT_TRUE(window.isVisible());
        window.Run(Action::Exit);
    });

    EXPECT_EQ(QavDeskMain(), EXIT_SUCCESS);
    EXPECT_TRUE(prompter.Saw("尚未設定申報主機") || prompter.Saw("本機網路未連線"));
    EXPECT_THAT(StartUpLines(),
                ElementsAre("申報所屬年月份:11302", "建立DB:" + Home() + "/DB/11302/QAV_WIN.FDB",
                            "資料庫路徑為->" + Home() + "/DB/11302", "申報年期:11303 資料所屬:11302",
                            "DB連線成功,開始更新DB", "DB更新成功", "< 建檔程式 > 啟動"));
    EXPECT_TRUE(prompter.Saw("審核步驟必須全部重新執行"));
    EXPECT_TRUE(QFileInfo::exists(Home() + "/DB/11302/QAV_WIN.FDB"));
    EXPECT_FALSE(common::HasAuditMarks());
    EXPECT_THAT(LeftOf(workFiles), ElementsAre("notes.txt"));
    EXPECT_EQ(common::ReadUploadCRC("12345675", common::UploadPackage::Small), "");
}

// Another program of the system that was stopped while it wrote its settings holds the store as the user
// leaves: the cancel of the wait ends QavDesk there, and what the leaving would clear stays.
TEST_F(DeskStartUp, ACancelledWaitForTheSettingsEndsTheProgramWithoutClearingAnything) {
    common::SaveUploadCRC("12345675", "0A0B0C0D", common::UploadPackage::Small);
    common::WriteAuditCrc("12345675", common::AuditedFile::Invoice, "0A0B0C0D");
    const support::RealWaitWindow windows(prompter);
    std::optional<support::HeldSettingsStore> held;
    QStringList workFiles;
    QTimer cancel;
    cancel.callOnTimeout([&cancel] {
        if (auto* wait = dynamic_cast<widgets::TfrmWait*>(QApplication::activeModalWidget())) {
            cancel.stop();
            support::Click(*wait, "取消");
        }
    });
    PassSplash();
    OnNextDialog([](QWidget&) { support::Type("11302\n"); });
    OnNextDialog([&](QWidget& reminder) {
        support::Click(reminder, "確認");
        workFiles = WriteWorkFiles();
        held.emplace();
        cancel.start(10);
        prompter.Answer(Button::Yes);
        widgets::CurrentShell().Window()->close();
    });

    EXPECT_EQ(QavDeskMain(), EXIT_FAILURE);
    EXPECT_TRUE(prompter.Saw("審核步驟必須全部重新執行"));
    EXPECT_FALSE(prompter.Saw("錯誤")) << prompter.Texts().join('\n').toStdString();
    EXPECT_TRUE(common::HasAuditMarks());
    EXPECT_EQ(common::ReadUploadCRC("12345675", common::UploadPackage::Small), "0A0B0C0D");
    EXPECT_EQ(LeftOf(workFiles).size(), workFiles.size());
    // The test program goes on: a main loop that starts clears the quit that ended every loop.
    QTimer::singleShot(0, [] { QCoreApplication::exit(); });
    QCoreApplication::exec();
}

// The store is taken by another program at the very end, as the package checksums are cleared: the user who
// would not wait leaves the work files for the next start, as at any other cancel.
TEST_F(DeskStartUp, ACancelledWaitAsTheChecksumsAreClearedLeavesTheWorkFiles) {
    common::SaveUploadCRC("12345675", "0A0B0C0D", common::UploadPackage::Small);
    prompter.watched = true;
    std::optional<support::HeldSettingsStore> held;
    QStringList workFiles;
    {
        const upload::WorkFileClaim claim(upload::WorkFileClaim::AtEnd::Sweep, [&] {
            held.emplace();
            prompter.PressCancel();
            common::DeleteUploadCrcKey();
        });
        workFiles = WriteWorkFiles();
    }
    EXPECT_EQ(LeftOf(workFiles).size(), workFiles.size());
    EXPECT_EQ(common::ReadUploadCRC("12345675", common::UploadPackage::Small), "0A0B0C0D");
}

TEST_F(DeskStartUp, AMainWindowThatFailsStillCleansUp) {
    platform::MakeFolder(Home() + "/DB/11302");
    platform::WriteFile(Home() + "/DB/11302/QAV_WIN.FDB", "not a database");
    QStringList workFiles;
    PassSplash();
    OnNextDialog([&](QWidget&) {
        workFiles = WriteWorkFiles();
        support::Type("11302\n");
    });
    EXPECT_EQ(appbase::RunProgram(QavDeskMain), EXIT_FAILURE);
    EXPECT_THAT(LeftOf(workFiles), ElementsAre("notes.txt"));
}

TEST_F(DeskStartUp, AStartRemovesTheWorkFilesOfAKilledQavDeskButNotThoseOfARunningOne) {
    support::RunningProgram killed(*this, QAV_DESK_PROGRAM, "UpLoad/qav.log", support::kDeskAtFirstWindow);
    const QStringList workFiles = WriteWorkFiles();  // as its upload step prepared them
    { const upload::WorkFileClaim besideIt; }        // QavSend, say, started by the browser
    EXPECT_EQ(LeftOf(workFiles).size(), workFiles.size());

    killed.Kill();
    PassSplash();
    OnNextDialog([&](QWidget&) {
        EXPECT_THAT(LeftOf(workFiles), ElementsAre("notes.txt")) << "as the next QavDesk starts";
        Press(Qt::Key_Escape);
    });
    EXPECT_EQ(QavDeskMain(), EXIT_SUCCESS);
}

// A QavDesk started with another temporary folder is not alone beside a QavSend that runs: as it leaves, the
// checksums of the packages that QavSend sends stay, and so do the files that QavSend works on.
TEST_F(DeskStartUp, LeavingWithAnotherTemporaryFolderSparesAQavSendThatRuns) {
    const upload::WorkFileClaim send;
    const QStringList workFiles = WriteWorkFiles();
    common::SaveUploadCRC("12345675", "0A0B0C0D", common::UploadPackage::Small);
    platform::MakeFolder(Path("elsewhere"));
    qputenv("TMPDIR", QFile::encodeName(Path("elsewhere")));
    { const upload::WorkFileClaim desk(upload::WorkFileClaim::AtEnd::Sweep, common::DeleteUploadCrcKey); }
    EXPECT_EQ(common::ReadUploadCRC("12345675", common::UploadPackage::Small), "0A0B0C0D");
    qputenv("TMPDIR", QFile::encodeName(Path("tmp")));
    EXPECT_EQ(LeftOf(workFiles).size(), workFiles.size());
}

TEST_F(DeskStartUp, AfterTheFifteenthTheUserMayLeaveAtTheDeadlineNotice) {
    platform::FixClock(QDateTime(QDate(2020, 11, 16), QTime(9, 5, 3)));
    PassSplash();
    prompter.Answer(Button::Cancel);
    QavDeskMain();
    EXPECT_TRUE(prompter.Saw("[本機現在時間109-11-16 09:05:03]"));
}

TEST_F(DeskStartUp, ItRunsNeitherTwiceNorBesideQavAudit) {
    for (const char* name : {common::kDeskInstanceName, common::kAuditInstanceName}) {
        const platform::InstanceLock running(name);
        EXPECT_EQ(QavDeskMain(), EXIT_FAILURE);
        EXPECT_TRUE(prompter.TakeTexts().join("").startsWith("程式已在執行中"));
    }
    for (const char* name : {common::kDeskInstanceName, common::kAuditInstanceName}) {
        const support::SpoiledInstanceLock spoiled(name);
        EXPECT_EQ(appbase::RunProgram(QavDeskMain), EXIT_FAILURE);
        EXPECT_TRUE(
            prompter.TakeTexts().join("").startsWith("無法在暫存資料夾「" + platform::UserLockFolder()));
    }
}

// A link put where the program's lock stands stops the start with a message that names it, and the user's
// file that it points to stays as it was.
TEST_F(DeskStartUp, ALinkWhereItsLockStandsIsRefusedByName) {
    const QString lockFile = platform::InstanceLock(common::kDeskInstanceName).File();
    const QString users = Write("notes.txt", "the user's own text");
    platform::RemoveFile(lockFile);
    ASSERT_TRUE(QFile::link(users, lockFile));
    const auto unlink = qScopeGuard([&lockFile] { QFile::remove(lockFile); });
    EXPECT_EQ(appbase::RunProgram(QavDeskMain), EXIT_FAILURE);
    EXPECT_TRUE(prompter.TakeTexts().join("").startsWith("無法使用「" + lockFile + "」：它是符號連結"));
    EXPECT_EQ(platform::ReadFile(users), "the user's own text");
}

// The lock belongs to the program folder, however it is reached: another temporary folder or a link to the
// folder makes no second copy, while a copy in another installation starts.
TEST_F(DeskStartUp, ASecondCopyOnTheSameFolderIsRefusedWhateverItsTemporaryFolder) {
    const support::RunningProgram first(*this, QAV_DESK_PROGRAM, "UpLoad/qav.log",
                                        support::kDeskAtFirstWindow);
    platform::MakeFolder(Path("elsewhere"));
    qputenv("TMPDIR", QFile::encodeName(Path("elsewhere")));
    ASSERT_TRUE(QFile::link(Home(), Path("link")));
    for (const QString& folder : {Home(), Path("link")}) {
        platform::SetProgramFolder(folder);
        EXPECT_EQ(QavDeskMain(), EXIT_FAILURE) << folder.toStdString();
        EXPECT_TRUE(prompter.TakeTexts().join("").startsWith("程式已在執行中")) << folder.toStdString();
    }

    Install(Path("other"));
    platform::SetProgramFolder(Path("other"));
    PassSplash();
    OnNextDialog([](QWidget&) { Press(Qt::Key_Escape); });
    EXPECT_EQ(QavDeskMain(), EXIT_SUCCESS);
    EXPECT_FALSE(prompter.Saw("程式已在執行中"));
}

}  // namespace
}  // namespace deskapp
