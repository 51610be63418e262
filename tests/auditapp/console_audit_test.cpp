// QavAudit, the console form of the invoice audit that scripts start: the real program, without a display.

#include "auditapp/console_audit.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <optional>

#include "auditapp/step_lines.h"
#include "common/audit_marks.h"
#include "common/program_names.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/instance_lock.h"
#include "platform/paths.h"
#include "support/database_sandbox.h"
#include "support/held_settings.h"
#include "support/invoice_lines.h"
#include "support/tools.h"
#include "upload/work_files.h"

namespace auditapp {
namespace {

const QString kBan = support::kBan;

// Each test gets a sandbox of its own with one business and the invoice track AB for formats 21
// and 31. The audit then runs as a separate process, so a test judges it from outside: by exit
// code, error output, qav.log, the marks and the databases.
class ConsoleAudit : public testing::Test, protected support::DatabaseSandbox {
protected:
    ConsoleAudit() {
        AddBusiness();
        AddTrack("AB", {"21", "31"});
        // The program opens the same database files from another process, so the fixture's own
        // connections are closed before a run.
        CloseDatabases();
        // The copy lies in the sandbox's home, where the tests look for qav.log and the DB folder.
        // The windows' program is not copied along; a test that needs it puts it there itself.
        program_ = Home() + "/QavAudit";
        EXPECT_TRUE(QFile::copy(QAV_AUDIT_PROGRAM, program_));
    }

    /// The program with `arguments`, on an offscreen display in case a window opens.
    support::ToolResult RunProgram(const QStringList& arguments) const {
        // timeout ends with 124 when the 20 seconds are over, which is neither EXIT_SUCCESS nor
        // EXIT_FAILURE, so a hung run cannot pass for either.
        return support::RunTool(
            "env", QStringList{"QT_QPA_PLATFORM=offscreen", "timeout", "20", program_} + arguments);
    }

    /// "QavAudit <arguments>" (or another `program`) with no display at all, or with one on which a window
    /// would wait. A run that has not ended within seconds is stopped and counts as hung.
    support::ToolResult RunAny(const QStringList& arguments, bool withDisplay = false,
                               const QString& program = {}) const {
        // env takes its -u options first, then assignments, then the command. The offscreen
        // platform therefore has to follow the removals, or env would treat a later -u as the
        // command to run.
        QStringList command = {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM"};
        if (withDisplay) {
            command << "QT_QPA_PLATFORM=offscreen";
        }
        command << "timeout"
                << "20" << (program.isEmpty() ? program_ : program) << arguments;
        return support::RunTool("env", command);
    }
    /// "QavAudit QAV210 <arguments>".
    support::ToolResult Run(const QStringList& arguments, bool withDisplay = false) const {
        return RunAny(QStringList{"QAV210"} + arguments, withDisplay);
    }
    /// The exit code of "QavAudit QAV210 11302 <folder> <BAN>".
    int Run(const QString& ban = kBan) const { return Run({support::kPeriod, Path("media"), ban}).exitCode; }

    // The log is in code page 950 and is decoded before a comparison. It is read afresh at each
    // call, so it shows what the latest process added.
    QString Log() const { return platform::FromCp950(platform::ReadFile(Home() + "/qav.log")); }
    static int StatisticsRows() {
        // A local object, gone again when the count is returned, so the test holds no connection
        // from here during a later run.
        database::TdmQAV databases;
        return databases.dbQavWin.Texts("SELECT COUNT(*) FROM QAVDB2_STAT").value(0).toInt();
    }

    QString program_;
};

TEST_F(ConsoleAudit, ACleanFileGetsStatisticsMarkAndSummaryWithoutAnyWindow) {
    const QString file =
        Write("media/" + kBan + ".TXT",
              support::InvoiceFileContent({{}, {.format = "31", .number = support::InvoiceNo(2)}}));
    const QString workFile = platform::UserTempFolder() + '/' + kBan + ".PKT_U";
    // The claim stays in force until the test ends. The audit, though another process, has to
    // respect it and leave the work file alone.
    const upload::WorkFileClaim desk;  // the QavDesk that prepared it
    platform::WriteFile(workFile, "prepared");
    ASSERT_EQ(Run(), EXIT_SUCCESS) << Log().toStdString();
    EXPECT_TRUE(platform::FileExists(workFile)) << "QavSend may still send it";
    EXPECT_TRUE(Log().contains("成功件數 1 家"));
    // Holds only if the run stored a mark for this business and the file still matches it.
    EXPECT_TRUE(common::IsUnchangedSinceAudit(kBan, common::AuditedFile::Invoice, file));
    EXPECT_GT(StatisticsRows(), 0);
}

TEST_F(ConsoleAudit, WhatItCreatesIsForItsUserAlone) {
    Write("media/" + kBan + ".TXT", support::InvoiceFileContent({{}}));
    // Lists what lies below the sandbox. Subtracting the list taken before the run from the one
    // after it leaves what the run itself made, so the permissions of the fixture's own files do
    // not matter.
    const auto entries = [this] {
        QSet<QString> found;
        for (QDirIterator entry(Path(""), QDir::AllEntries | QDir::NoDotAndDotDot,
                                QDirIterator::Subdirectories);
             entry.hasNext();) {
            found << entry.next();
        }
        return found;
    };
    const QSet<QString> before = entries();
    ASSERT_EQ(Run(), EXIT_SUCCESS) << Log().toStdString();
    const QSet<QString> created = entries() - before;
    // Without this check the loop below would pass on an empty set.
    EXPECT_FALSE(created.isEmpty());
    const QFile::Permissions groupOrOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                             QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    for (const QString& entry : created) {
        EXPECT_FALSE(QFileInfo(entry).permissions() & groupOrOthers) << entry.toStdString();
    }
}

TEST_F(ConsoleAudit, ABrokenFileIsLoggedAndLeavesNeitherStatisticsNorMarkNorChange) {
    // Three bytes go and the two of the line end come back, so the content is one byte shorter
    // than a good one and its record has the wrong length.
    const QByteArray shortLine = support::InvoiceFileContent({{}}).chopped(3) + "\r\n";
    const QString file = Write("media/" + kBan + ".TXT", shortLine);
    // A faulty invoice file still gives EXIT_SUCCESS: the exit code says that the audit ran, and
    // the log says what it found.
    EXPECT_EQ(Run(), EXIT_SUCCESS);
    EXPECT_TRUE(Log().contains("資料長度不符"));
    EXPECT_TRUE(Log().contains("異常件數 1 家"));
    EXPECT_TRUE(common::ReadAuditCrc(kBan, common::AuditedFile::Invoice).isEmpty());
    EXPECT_EQ(StatisticsRows(), 0);
    EXPECT_EQ(platform::ReadFile(file), shortLine);

    // A number with a path in front is looked up as it stands and reported as an unknown business.
    // It is not followed to a file outside the media folder.
    EXPECT_EQ(Run("../" + kBan), EXIT_SUCCESS);
    EXPECT_TRUE(Log().contains("查無統編：../" + kBan));
}

// A script that starts the audit beside a program that was stopped while it wrote its settings must not hang.
TEST_F(ConsoleAudit, BesideAProgramThatHoldsTheSettingsItSaysSoWithinSecondsAndFails) {
    Write("media/" + kBan + ".TXT", support::InvoiceFileContent({{}}));
    // Holds the settings store for the rest of the test, so the program meets it occupied from its
    // start.
    const support::HeldSettingsStore held;
    QElapsedTimer waited;
    waited.start();
    const support::ToolResult result = Run({support::kPeriod, Path("media"), kBan});
    EXPECT_EQ(result.exitCode, EXIT_FAILURE);
    // Half of the 20 seconds that timeout allows, so the program has to give up by itself.
    EXPECT_LT(waited.elapsed(), 10'000);
    EXPECT_TRUE(QString::fromUtf8(result.errors).contains("系統的另一個程式正在使用設定"))
        << result.errors.toStdString();
    EXPECT_TRUE(common::ReadAuditCrc(kBan, common::AuditedFile::Invoice).isEmpty());
}

/// Every folder below the program folder.
QStringList Folders(const QString& root) {
    QStringList folders;
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        folders << it.next();
    }
    // QDirIterator promises no order, and the lists are compared element by element.
    folders.sort();
    return folders;
}

TEST_F(ConsoleAudit, WhateverStopsItIsLoggedAndEndsTheRunWithoutAWindowOrAFolder) {
    Write("media/" + kBan + ".TXT", support::InvoiceFileContent({{}}));
    const QString media = Path("media");
    const QString mainDb = Home() + "/DB/QAV_MAIN.FDB";
    // A case is the arguments, the text that must appear both in the errors and in the log, and an
    // optional step that breaks the installation first. No such step is undone, so the order of
    // the cases matters.
    struct Case {
        QStringList arguments;
        QString why;
        std::function<void()> breakIt = [] {};
    };
    // Filled by the last case alone. It is declared outside the loop so that the spoiled lock
    // lasts through both runs of that case.
    std::optional<support::SpoiledInstanceLock> spoiled;
    // The first four have a bad period, the next three a bad folder or no business number, and the
    // rest a broken installation. In the last case the main database is still renamed away, yet
    // the complaint is about the temporary folder, so the lock has to be taken before that
    // database is looked for.
    const std::vector<Case> cases = {
        {{"../x1", media, kBan}, "年期「../x1」錯誤"},
        {{"1130", media, kBan}, "年期「1130」錯誤"},
        {{"11302'", media, kBan}, "年期「11302'」錯誤"},
        {{"", media, kBan}, "年期「」錯誤"},
        {{"11302", Path("none"), kBan}, "媒體檔資料夾「" + Path("none") + "」不存在"},
        {{"11302", media, " "}, "未指定統一編號"},
        {{"11302", media}, "未指定統一編號"},
        {{"11304", media, kBan},
         "系統找不到檔案可建立DB",
         [&] { QFile::remove(Home() + "/DB/QAV_WIN.FDB"); }},
        {{"11302", media, kBan}, "Main DB is not found.", [&] { QFile::rename(mainDb, mainDb + ".away"); }},
        {{"11302", media, kBan}, "無法在暫存資料夾", [&] { spoiled.emplace(common::kAuditInstanceName); }},
    };
    {
        // Held in a block of its own: if it lasted longer, the cases below would all stop at the
        // running program instead of at their own fault.
        const platform::InstanceLock running(common::kAuditInstanceName);
        EXPECT_EQ(Run(), EXIT_FAILURE);
        EXPECT_TRUE(Log().contains("審核程式已在執行中"));
    }
    for (const Case& bad : cases) {
        bad.breakIt();
        // Taken after breakIt, so that the comparison covers the two runs and not the damage done
        // on purpose.
        const QStringList before = Folders(Home());
        // On the offscreen display a window could open and would wait for an answer until timeout
        // stops it; the exit code would then be 124.
        for (const bool withDisplay : {false, true}) {
            // The log is removed before each run, or the text from the run without a display would
            // satisfy the check of the next.
            platform::RemoveFile(Home() + "/qav.log");
            const support::ToolResult run = Run(bad.arguments, withDisplay);
            const QString context = bad.arguments.join(' ') + (withDisplay ? " (offscreen)" : "");
            EXPECT_EQ(run.exitCode, EXIT_FAILURE) << context.toStdString();
            EXPECT_TRUE(QString::fromUtf8(run.errors).contains(bad.why)) << context.toStdString();
            EXPECT_TRUE(Log().contains(bad.why)) << context.toStdString();
        }
        EXPECT_EQ(Folders(Home()), before) << bad.why.toStdString();
    }
}

// The decision rests on the exact first argument and on there being at least three. Thus QAV210
// with two empty strings counts, and its bad values are reported by the console audit, while
// QAV210 with a period alone does not.
TEST(ConsoleAuditRun, IsQAV210InCapitalsWithMoreThanThePeriodWhateverItsArguments) {
    for (const QStringList& arguments : std::vector<QStringList>{
             {"QAV210", "11302", "media", "12345675"}, {"QAV210", "1130", "none", " "}, {"QAV210", "", ""}}) {
        EXPECT_TRUE(IsConsoleAuditRun(arguments)) << arguments.join(' ');
    }
    for (const QStringList& arguments : std::vector<QStringList>{{"qav210", "11302", "media", "12345675"},
                                                                 {"QAV220", "11302", "media", "12345675"},
                                                                 {"QAV210", "11302"},
                                                                 {}}) {
        EXPECT_FALSE(IsConsoleAuditRun(arguments)) << arguments.join(' ');
    }
}

TEST_F(ConsoleAudit, AnyOtherRunGoesOnInTheProgramOfTheWindows) {
    platform::RemoveFile(Home() + "/qav.log");  // so that the failed hand-over makes it
    // The windows' program is not in the home yet, so the hand-over fails with 127, the code a
    // shell gives for a command it cannot find.
    const support::ToolResult alone = RunProgram({"QAV220", support::kPeriod});
    EXPECT_EQ(alone.exitCode, 127);
    EXPECT_TRUE(QString::fromUtf8(alone.errors).contains(common::kAuditWindowProgram))
        << alone.errors.toStdString();
    EXPECT_TRUE(Log().contains(common::kAuditWindowProgram));
    EXPECT_FALSE(QFileInfo(Home() + "/qav.log").permissions() &
                 (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));

    ASSERT_TRUE(QFile::copy(QAV_AUDIT_WINDOW_PROGRAM, Home() + '/' + common::kAuditWindowProgram));
    // While another QavAudit runs, the windows' program ends at once: a step that was asked for did not run.
    const platform::InstanceLock running(common::kAuditInstanceName);
    // The same lock gives two results: a requested step that could not run is a failure, while a
    // plain start beside a running program is a success.
    EXPECT_EQ(RunProgram({"QAV220", support::kPeriod}).exitCode, EXIT_FAILURE);
    EXPECT_EQ(RunProgram({}).exitCode, EXIT_SUCCESS);
}

TEST_F(ConsoleAudit, ARunThatNeedsWindowsSaysSoWithoutADisplay) {
    const QString windows = Home() + '/' + common::kAuditWindowProgram;
    ASSERT_TRUE(QFile::copy(QAV_AUDIT_WINDOW_PROGRAM, windows));
    const QString needsWindows = " 需開啟視窗，本機找不到可用的顯示器";
    // Each pair is the arguments and what the program must say. A bad period and an unknown code
    // are reported as such, ahead of the lack of a display. Lower-case qav210 is no console run,
    // but it is still known as a step and named in capitals.
    std::vector<std::pair<QStringList, QString>> cases{
        {{"QAV220", "../x"}, "年期「../x」錯誤"},
        {{}, "審核程式的主畫面需開啟視窗"},
        {{"QAV999", support::kPeriod}, "QAV999: 程式尚未建立 "},
        {{"qav210", support::kPeriod}, "步驟 QAV210" + needsWindows},
    };
    // With a period and nothing more, each known step needs its window, whatever its code.
    for (const QString& code : StepCodes()) {
        cases.emplace_back(QStringList{code, support::kPeriod}, "步驟 " + code + needsWindows);
    }
    const QStringList folders = Folders(Home());
    // The windows' program says the same when it is started by hand.
    for (const QString& program : {program_, windows}) {
        for (const auto& [arguments, said] : cases) {
            const support::ToolResult run = RunAny(arguments, false, program);
            const std::string context =
                (QFileInfo(program).fileName() + ' ' + arguments.join(' ')).toStdString();
            EXPECT_EQ(run.exitCode, EXIT_FAILURE) << context;
            EXPECT_TRUE(QString::fromUtf8(run.errors).contains(said))
                << context << ": " << run.errors.toStdString();
        }
    }
    EXPECT_EQ(Folders(Home()), folders) << "no period was set up";
}

TEST_F(ConsoleAudit, ADisplayThatNoServerAnswersCountsAsNone) {
    const QString windows = Home() + '/' + common::kAuditWindowProgram;
    ASSERT_TRUE(QFile::copy(QAV_AUDIT_WINDOW_PROGRAM, windows));
    // Such as the DISPLAY of a remote login that has ended: the variable is set, but no X server is there.
    for (const QString& program : {program_, windows}) {
        // Clearing WAYLAND_DISPLAY and QT_QPA_PLATFORM leaves the dead X display as the one
        // choice, so no other platform can step in.
        const support::ToolResult run =
            support::RunTool("env", {"-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM", "DISPLAY=:65000",
                                     "timeout", "20", program, "QAV220", support::kPeriod});
        EXPECT_EQ(run.exitCode, EXIT_FAILURE) << program.toStdString();
        EXPECT_TRUE(QString::fromUtf8(run.errors).contains("步驟 QAV220 需開啟視窗，本機找不到可用的顯示器"))
            << run.errors.toStdString();
    }
}

TEST(QavAuditProgram, LoadsNoWindowLibrary) {
    // Lists the libraries that the program itself names as needed, not those which its libraries
    // pull in.
    const support::ToolResult dynamic = support::RunTool("readelf", {"--dynamic", QAV_AUDIT_PROGRAM});
    ASSERT_EQ(dynamic.exitCode, 0) << dynamic.errors.toStdString();
    const QString needed = QString::fromUtf8(dynamic.output);
    // A check on the check: if the names had another form, the three searches below would find
    // nothing and pass for no reason.
    EXPECT_TRUE(needed.contains("libQt6Core")) << "the libraries are named as this test expects";
    for (const char* library : {"libQt6Gui", "libQt6Widgets", "libQt6PrintSupport"}) {
        EXPECT_FALSE(needed.contains(library)) << library;
    }
}

}  // namespace
}  // namespace auditapp
