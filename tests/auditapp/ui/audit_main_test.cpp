/*
 * Runs the windowed side of the audit inside the test process, first through its command-line
 * entry and then by working the main window directly. A run blocks until its windows are closed,
 * so the handlers for its dialogs are queued with OnNextDialog beforehand and served in that
 * order. The outcome is read from the exit code, the log, the audit marks, the upload's work files
 * and the messages the prompter saw.
 */
#include "auditapp/ui/audit_main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>

#include "appbase/start_up.h"
#include "auditapp/step_lines.h"
#include "auditapp/ui/main_window.h"
#include "auditapp/ui/step_runner.h"
#include "auditapp/ui/steps.h"
#include "common/audit_marks.h"
#include "common/program_names.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/instance_lock.h"
#include "platform/paths.h"
#include "platform/process_stamp.h"
#include "platform/registry.h"
#include "support/database_sandbox.h"
#include "support/real_box.h"
#include "support/running_program.h"
#include "support/windows.h"
#include "upload/work_files.h"

namespace auditapp {
namespace {

using support::Child;
using support::OnNextDialog;

class StepRunner : public testing::Test, protected support::InstalledSandbox {
protected:
    static int Run(const QStringList& arguments) {
        return appbase::RunProgram([&] { return RunWithArguments(arguments); });
    }

    // The main window is created inside Run, so a test has no pointer to it and finds it by type
    // among the top-level widgets. This works only from a handler while the run is going on;
    // otherwise it throws.
    static TQAVMainFormU8& MainWindow() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* main = dynamic_cast<TQAVMainFormU8*>(window)) {
                return *main;
            }
        }
        throw std::runtime_error("no main window");
    }
};

TEST_F(StepRunner, EveryStepCodeOpensItsWindowAndIsLogged) {
    for (const QString code : {"qav210", "QAV212R", "QAV220", "QAV230", "QAV270", "QAV290"}) {
        // One handler serves one dialog, so each round queues its own before it starts the step.
        OnNextDialog([](QWidget& dialog) { dialog.close(); });
        EXPECT_EQ(Run({code, "11302"}), EXIT_SUCCESS) << code;
        const QString log = platform::FromCp950(platform::ReadFile(Home() + "/qav.log"));
        // The log is not emptied between rounds, but the code in the text ties the line to its own
        // step. It appears in capitals even for qav210.
        EXPECT_TRUE(log.contains("_" + code.toUpper() + "_End"));
        // Making the period's database is a line of QavDesk's start only.
        EXPECT_FALSE(log.contains("建立DB"));
    }
}

TEST(StepCodes, AreThoseOfTheStepsTable) {
    QStringList table;
    for (const Step& step : Steps()) {
        // Rows of the table without a code cannot be started by one, so they are left out.
        if (*step.code != '\0') {
            table << step.code;
        }
    }
    // Both lists are sorted because their order is no part of the promise. A code that is doubled
    // in one of them would still show as a difference.
    table.sort();
    QStringList known = StepCodes();
    known.sort();
    EXPECT_EQ(table, known);
}

TEST_F(StepRunner, OnlyARunOfItsOwnMainWindowRemovesTheUploadsWorkFilesAsItEnds) {
    const QString workFile = platform::UserTempFolder() + "/12345675.PKT_U";
    // An optional, so that reset() can end the claim in mid-test and play the QavDesk that closes.
    std::optional<upload::WorkFileClaim> desk(std::in_place);  // the QavDesk that starts the step
    platform::WriteFile(workFile, "prepared");
    OnNextDialog([](QWidget& dialog) { dialog.close(); });
    EXPECT_EQ(Run({"QAV220", "11302"}), EXIT_SUCCESS);
    EXPECT_TRUE(QFileInfo::exists(workFile)) << "QavSend may still send it while QavDesk runs";

    desk.reset();
    // The first dialog of a run without arguments asks for the period, and the Enter after 11302
    // confirms it. The reminder comes second.
    OnNextDialog([](QWidget&) { support::Type("11302\n"); });
    OnNextDialog([this, &workFile](QWidget& reminder) {
        EXPECT_FALSE(QFileInfo::exists(workFile)) << "left by a QavDesk that has ended";
        // The old file is already gone here, so a new one is needed to show that the end of the
        // run removes work files too.
        platform::WriteFile(workFile, "prepared");
        reminder.close();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* main = dynamic_cast<TQAVMainFormU8*>(window)) {
                // The answer is queued before the click, because leaving asks its question within
                // the click.
                prompter.Answer(platform::Button::Yes);
                support::Click(*main, "結束");
            }
        }
    });
    EXPECT_EQ(Run({}), EXIT_SUCCESS);
    EXPECT_FALSE(QFileInfo::exists(workFile));
}

// QavDesk's steps write their marks beside this window; leaving it keeps them for QavDesk's cross-check and
// upload, and Enter or Escape at its warning keeps every mark.
TEST_F(StepRunner, LeavingTheMainWindowClearsItsOwnMarksButNotThoseOfARunningQavDesk) {
    const support::RunningProgram desk(*this, QAV_DESK_PROGRAM, "UpLoad/qav.log",
                                       support::kDeskAtFirstWindow);
    // While this variable names the process of QavDesk, a mark written counts as one of its steps.
    // It is unset right after, so the later mark belongs to this run.
    qputenv(common::kAuditRunVariable, platform::ProcessStamp(desk.ProcessId()).toUtf8());  // its step
    common::WriteAuditCrc(support::kBan, common::AuditedFile::Invoice, "0A0B0C0D");
    qunsetenv(common::kAuditRunVariable);
    const auto mark = [](common::AuditedFile kind) { return common::ReadAuditCrc(support::kBan, kind); };

    // This one question appears as a real box instead of being answered by the script, so its
    // focused button and its keys can be tried.
    const support::RealBoxFor realBox("審核步驟必須全部重新執行", prompter);
    QStringList focused;
    OnNextDialog([](QWidget&) { support::Type("11302\n"); });
    OnNextDialog([&](QWidget& reminder) {
        reminder.close();
        common::WriteAuditCrc(support::kBan, common::AuditedFile::ZeroTax, "CBF43926");  // a step of its own
        TQAVMainFormU8& main = MainWindow();
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            // Queued again for each key, before the click that opens the box. Recording the focus
            // proves that Return lands on No, where Escape leads as well.
            OnNextDialog([&focused, key](QWidget&) {
                focused << QApplication::focusWidget()->objectName();
                support::Press(key);
            });
            support::Click(main, "結束");
            EXPECT_TRUE(main.isVisible());
            EXPECT_EQ(mark(common::AuditedFile::ZeroTax), "CBF43926");
        }
        OnNextDialog([](QWidget& question) { support::Click(question, "是"); });
        support::Click(main, "結束");
    });
    EXPECT_EQ(Run({}), EXIT_SUCCESS);
    EXPECT_THAT(focused, testing::ElementsAre("No", "No"));
    EXPECT_EQ(mark(common::AuditedFile::ZeroTax), "");
    EXPECT_EQ(mark(common::AuditedFile::Invoice), "0A0B0C0D") << "QavDesk's";
}

TEST_F(StepRunner, AStepThatDidNotRunIsAFailure) {
    // A period with a path in it is refused before anything is set up, hence no UpLoad folder.
    EXPECT_EQ(Run({"QAV220", "../11"}), EXIT_FAILURE);
    EXPECT_FALSE(QDir(Home() + "/UpLoad").exists());

    EXPECT_EQ(Run({"qav999", "11302"}), EXIT_FAILURE);
    EXPECT_TRUE(prompter.Saw("qav999: 程式尚未建立 "));
    {
        // The block frees the lock again, so the last run fails for its lost database and not for
        // a second program.
        const platform::InstanceLock running(common::kAuditInstanceName);
        EXPECT_EQ(Run({"QAV220", "11302"}), EXIT_FAILURE);
    }
    platform::RemoveFile(Home() + "/DB/QAV_MAIN.FDB");
    EXPECT_EQ(Run({"QAV220", "11302"}), EXIT_FAILURE);
    EXPECT_TRUE(prompter.Saw("Main DB is not found."));
}

TEST(AuditWindow, RemindsOnceAndRunsItsButtons) {
    support::DatabaseSandbox sandbox;
    sandbox.AddTrack("AB", {"31"});
    TQAVMainFormU8 window;
    support::ShowActive(window);
    support::Snapshot(window, "audit_window");
    const QRect screen = window.screen()->availableGeometry();
    // Centred on the usable screen area, with a few pixels of tolerance for the frame and
    // rounding.
    EXPECT_LE(std::abs(window.geometry().center().x() - screen.center().x()), 4);
    EXPECT_FALSE(Child<QAbstractButton>(window, "sb004").isEnabled());

    // The reminder appears only once events are processed. This loop supplies them, and the
    // handler ends it after ticking the box and closing with Return.
    QEventLoop untilReminded;
    OnNextDialog([&](QWidget& reminder) {
        support::Click(reminder, "不再提醒");
        support::Press(Qt::Key_Return);
        untilReminded.quit();
    });
    untilReminded.exec();
    EXPECT_EQ(platform::QavRegistry().Read("ShowQAVInfoMsg"), "N");

    // The window is made active again after the reminder, since the key press goes to whatever has
    // the focus.
    support::ShowActive(window);
    Child<QAbstractButton>(window, "Button2").setFocus();
    support::Press(Qt::Key_Return);
    EXPECT_TRUE(sandbox.prompter.Saw("已轉出至"));
    EXPECT_TRUE(platform::ReadFile(sandbox.Home() + "/INVO.txt").startsWith("11301,AB,"));
    sandbox.prompter.Answer(platform::Button::Yes);
    support::Click(window, "結束");
    EXPECT_FALSE(window.isVisible());
}

// The track import's file dialog opens in the program folder, where a user may keep a list of his own.
TEST(AuditWindow, TheTrackExportAsksBeforeItReplacesAFileOfThatNameAndNoKeepsIt) {
    support::DatabaseSandbox sandbox;
    sandbox.AddTrack("AB", {"31"});
    // Turns the reminder off, or it would take the handler meant for the question.
    platform::QavRegistry().Write("ShowQAVInfoMsg", "N");
    const QString path = sandbox.Home() + "/INVO.txt";
    const support::RealBoxFor question("INVO.txt已存在，是否覆蓋？", sandbox.prompter);
    TQAVMainFormU8 window;
    QStringList focused;
    // Each round puts a file of the user's in place, then refuses to replace it, once with Return
    // and once with Escape.
    for (const auto& [key, edit] : {std::pair{Qt::Key_Return, "mine"}, {Qt::Key_Escape, "mine again"}}) {
        platform::WriteFile(path, edit);
        support::ShowActive(window);
        // key is copied by an init capture because C++17 lambdas cannot capture a structured
        // binding directly.
        OnNextDialog([&, key = key](QWidget& box) {
            support::Snapshot(box, "track_export_question");
            focused << QApplication::focusWidget()->objectName();
            support::Press(key);
        });
        Child<QAbstractButton>(window, "Button2").setFocus();
        support::Press(Qt::Key_Return);
    }

    EXPECT_THAT(focused, testing::ElementsAre("No", "No"));
    // No keeps the old content under a new name and the export still goes ahead. Both rounds
    // happen at the sandbox's time 2024-03-10 09:30:00, so the second name is already taken and
    // gets _2.
    EXPECT_EQ(platform::ReadFile(sandbox.Home() + "/INVO20240310093000.txt"), "mine");
    EXPECT_EQ(platform::ReadFile(sandbox.Home() + "/INVO20240310093000_2.txt"), "mine again");
    EXPECT_TRUE(platform::ReadFile(path).startsWith("11301,AB,"));
    EXPECT_TRUE(sandbox.prompter.Saw("已轉出至" + path + "\r原檔案已更名為:INVO20240310093000_2.txt"));
    sandbox.prompter.Answer(platform::Button::Yes);
    support::Click(window, "結束");
}

}  // namespace
}  // namespace auditapp
