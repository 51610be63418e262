/*
 * Drives the annex program through its windows as a user would, from choosing a business to the
 * printed receipt, and through its start, also while another program holds the settings. Modal
 * dialogs block the call that opens them, so a test first registers what to do on the next dialog
 * and then makes the click or key press that brings it up. Questions go to the sandbox's prompter,
 * whose answers are queued beforehand. The last test runs the real executable on a window
 * manager's display instead.
 */
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QListWidget>
#include <QMenuBar>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

#include "annex/filed_return.h"
#include "annex/ui/annex_main.h"
#include "annex/ui/index_screen.h"
#include "annex/ui/main_window.h"
#include "annex/ui/receipt_report.h"
#include "annex/ui/screens.h"
#include "appbase/start_up.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "support/caught_reports.h"
#include "support/held_settings.h"
#include "support/real_box.h"
#include "support/tools.h"
#include "support/window_manager.h"
#include "support/windows.h"
#include "upload/ui/certificate_dialogs.h"
#include "widgets/wait_window.h"

namespace annex {
namespace {

using support::Child;
using support::Click;
using support::OnNextDialog;
using support::Press;
using support::Snapshot;
using support::Type;

class Program : public FiledReturn {
protected:
    // Keys go to the active window, so the main window has to be in front before a test presses
    // any.
    Program() { support::ShowActive(window); }

    // Takes the newest child window, so call it right after the command that opens the page.
    QWidget& OpenPage() {
        support::ShowActive(window);
        return *window.MdiChildren().last();
    }

    void Leave(QWidget& page) {
        Click(page, "離開");
        // deleteLater takes effect only when such events are delivered, and a test runs no event
        // loop of its own. Once the page has agreed to close, the reference to it must not be used
        // again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    /// As OnNextDialog, but passes over other windows: the upload screen runs and closes by itself.
    template <class Form>
    void OnDialog(const std::function<void(QWidget&)>& drive) {
        // Polls every millisecond for a modal window of type Form and then hands over to
        // OnNextDialog. drive is captured by value because the caller has returned by then.
        auto* watch = new QTimer(&window);
        QObject::connect(watch, &QTimer::timeout, [watch, drive] {
            if (dynamic_cast<Form*>(QApplication::activeModalWidget())) {
                watch->stop();
                OnNextDialog(drive);
            }
        });
        watch->start(1);
    }

    // Call it before the action that asks for the login. Both watches run side by side, and each
    // waits for its own type of form, so neither acts on the other's.
    void LogIn() {
        OnDialog<upload::TfmAskCertType>([](QWidget& kind) { Click(kind, "確認"); });
        OnDialog<upload::TfmAskCertPasswd>([](QWidget&) { Type(support::kAccountPassword + QString('\n')); });
    }

    /// Builds the category's index and attaches a file to each of its rows.
    void SetUpCategory(QWidget& page, int category, int rows) {
        Child<QComboBox>(page, "cbCategory").setCurrentIndex(category);
        // Registered before the click at the end, which does not return until the index screen has
        // closed. ChooseFiles stands in for the file dialog, and the Down key goes on to the next
        // row after each save. rows has to cover every row, or leaving would ask about rows
        // without files.
        OnNextDialog([=, this](QWidget& screen) {
            for (int row = 0; row < rows; ++row) {
                dynamic_cast<TfrmQAVATH102&>(screen).ChooseFiles(
                    {Scan(QString("%1-%2").arg(category).arg(row))});
                Click(screen, "存檔");
                Press(Qt::Key_Down);
            }
            Snapshot(screen, QString("annex_index%1").arg(category));
            Click(screen, "離開");
        });
        Click(page, "附件索引編輯");
    }

    /// Sets up the zero-rate category, then sets it up again from the file that `giveWrongFile` puts in
    /// place, which has to fail and leave the index as it was.
    void ResetFromAWrongFile(const std::function<void(QLineEdit&)>& giveWrongFile) {
        const auto links = [this] {
            // The order is fixed so that the lists from before and after can be compared directly.
            return Period().Texts("SELECT FILE_SEQ FROM QAVDB_ATH_FILE ORDER BY 1");
        };
        OnNextDialog([](QWidget&) { Type(kBan + QString('\n')); });
        Press(Qt::Key_A, Qt::ControlModifier);
        QWidget& entry = OpenPage();
        Click(entry, "自訂目錄");
        auto& folder = Child<QLineEdit>(entry, "edDir");
        folder.setText(Path("media"));
        SetUpCategory(entry, 0, 2);
        const QStringList attached = links();
        ASSERT_EQ(attached.size(), 2);

        giveWrongFile(folder);
        prompter.Answer(Button::Yes);
        // No dialog handler is registered here, as the refusal has to come before the index screen
        // opens.
        Click(entry, "附件索引編輯");
        EXPECT_EQ(links(), attached);
        EXPECT_EQ(IndexRows({kBan, kZeroTaxSales}).size(), 2);
    }

    // Being a member of the derived class, the window is created after the fixture's database and
    // destroyed before it.
    TQAVMainForm window;
};

TEST_F(Program, LeadsFromTheDeclaredFilesToThePrintedReceipt) {
    support::AttachmentServer server;
    // The server must know the serial and checksums of this filing, or it would refuse the upload.
    server.SetRules(KnownFiling());
    Snapshot(window, "annex_flow");
    const auto status = window.statusBar()->findChildren<QLabel*>();
    // Data for 11302 are declared in the month after, 11303.
    EXPECT_TRUE(std::ranges::any_of(
        status, [](const QLabel* label) { return label->text() == "申報年期:11303 資料所屬:11302"; }));
    OnNextDialog([](QWidget&) { Type(kBan + QString('\n')); });
    Press(Qt::Key_A, Qt::ControlModifier);
    QWidget& entry = OpenPage();
    // The menu is locked while the page is open, and the test looks again once the page has gone.
    EXPECT_FALSE(window.menuBar()->isEnabled());
    Click(entry, "自訂目錄");
    Child<QLineEdit>(entry, "edDir").setText(Path("media"));
    SetUpCategory(entry, 0, 2);
    SetUpCategory(entry, 1, 1);
    SetUpCategory(entry, 2, 1);
    Snapshot(window, "annex_entry");
    // Answering No keeps the page open, which is why entry can still be used for the upload below.
    prompter.Answer(Button::No);
    Leave(entry);
    EXPECT_EQ(prompter.TakeTexts(), QStringList{"營業稅附件尚未上傳，是否離開？"});

    LogIn();
    Click(entry, "附件上傳");
    ASSERT_TRUE(prompter.Saw("傳檔完成")) << prompter.Texts().join(';').toStdString();
    // No answer is queued this time, as leaving after a finished upload asks nothing.
    Leave(entry);
    EXPECT_TRUE(window.menuBar()->isEnabled());

    Click(window, "附件上傳結果查詢");
    QWidget& results = OpenPage();
    LogIn();
    Type(kBan + QString('\n'));
    // Four attachments and one index for each of the three categories that were set up.
    EXPECT_EQ(Child<RowTable>(results, "grdResults").Rows().size(), 7);
    Snapshot(window, "annex_results");

    support::CaughtReports reports;
    // Space ticks the business in the list before the print button is clicked.
    OnNextDialog([](QWidget& chooser) {
        Press(Qt::Key_Space);
        Snapshot(chooser, "annex_print");
        Click(chooser, "列印");
    });
    Click(results, "列印收執聯");
    const reports::Document& receipt = reports.printed.at(0);
    Snapshot(receipt, "annex_receipt");
    // The 3 counts two attachments and their index.
    EXPECT_TRUE(support::Shows(receipt, "|02：零稅率非經海關|3|113/03/10|1|"));
    // The second row's scan is named "0-1", so its size is 5 + 3 + 256 = 264 bytes.
    EXPECT_TRUE(support::Shows(receipt, "|02|113021234567502000200.pdf|264|2024/03/10 09:30:00|"));
    EXPECT_TRUE(support::PdfText(receipt).contains("113.03.10"));
    EXPECT_TRUE(server.Complaints().isEmpty());

    // Replaces the stored receipt with bytes that do not decrypt; the printing must report that
    // and show no preview.
    platform::WriteFile(AttachReceiptFile(kBan), QByteArray(99, 'x'));
    OnNextDialog([](QWidget&) { Type(" \n"); });
    PrintAttachReceipts();
    EXPECT_TRUE(prompter.Saw("收執聯檔案解密失敗"));
    EXPECT_TRUE(reports.previewed.empty());
}

// The declared file is checked and read before the old index goes, so that a wrong one loses no link.
TEST_F(Program, ResettingACategoryFromAWrongFolderKeepsItsIndexAndAttachments) {
    ResetFromAWrongFile([this](QLineEdit& folder) {
        // The name is right but the content has one sale instead of three, so its checksum is not
        // the filed one.
        Write("other/" + (kBan + QString(".t02")), Sale("11").toUtf8());
        folder.setText(Path("other"));
    });
    EXPECT_TRUE(prompter.Saw("申報檔位置的檔案不是申報上傳的檔案"));
}

TEST_F(Program, ResettingACategoryFromAFileThatDoesNotReadKeepsItsIndexAndAttachments) {
    // File records the new checksum as well, so the content passes as the filed one and is refused
    // only when the amount is read.
    ResetFromAWrongFile(
        [this](QLineEdit&) { File(kZeroTaxSales, Sale("11").replace("000001234567", "00000123456X")); });
    EXPECT_TRUE(prompter.Saw("不是數字")) << prompter.Texts().join(';').toStdString();
}

TEST_F(Program, AnUnsavedChoiceStaysOffOtherRowsAndAnIndexWithoutFilesIsDropped) {
    Load(kZeroTaxSales);
    TfrmQAVATH102 screen({.BAN = kBan}, kZeroTaxSales);
    support::ShowActive(screen);
    screen.ChooseFiles({Scan("a")});
    // The choice for the first row was never saved. With the save button disabled after the move,
    // it cannot end up on the second row.
    Child<RowTable>(screen, "grdRows").selectRow(1);
    EXPECT_FALSE(Child<QPushButton>(screen, "btnSave").isEnabled());
    // Cancel refuses the first close and leaves the index alone; Yes lets the second one through,
    // and the rows go because none has a file.
    prompter.Answer({Button::Cancel, Button::Yes});
    EXPECT_FALSE(screen.close());
    EXPECT_TRUE(screen.close());
    EXPECT_TRUE(IndexRows({kBan, kZeroTaxSales}).empty());
}

// Leaving an index whose rows lack files drops it, so Enter and Escape at that question keep the screen.
TEST_F(Program, EnterOrEscapeAtTheLeavingQuestionKeepsTheIndex) {
    OnNextDialog([](QWidget&) { Type(kBan + QString('\n')); });
    Press(Qt::Key_A, Qt::ControlModifier);
    QWidget& entry = OpenPage();
    Click(entry, "自訂目錄");
    Child<QLineEdit>(entry, "edDir").setText(Path("media"));
    Child<QComboBox>(entry, "cbCategory").setCurrentIndex(0);
    // Shows this one question as a real message box, since a queued answer would bypass the
    // default button that the keys act on.
    const support::RealBoxFor realBox("尚有細項未設定附件檔案，確定離開？", prompter);
    QStringList focused;
    OnNextDialog([&](QWidget& screen) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            // Nested in the screen's handler and set before the Escape below, because that key
            // opens the question and blocks until it is answered.
            OnNextDialog([&, key](QWidget&) {
                focused << QApplication::focusWidget()->objectName();
                Press(key);
            });
            // The screen needs the focus back after each question, or the Escape would not reach
            // it.
            support::ShowActive(screen);
            Press(Qt::Key_Escape);
            EXPECT_TRUE(screen.isVisible());
            EXPECT_EQ(IndexRows({kBan, kZeroTaxSales}).size(), 2);
        }
        // Only a deliberate click on Yes leaves, and that is what drops the index.
        OnNextDialog([](QWidget& question) { Click(question, "是"); });
        Click(screen, "離開");
    });
    Click(entry, "附件索引編輯");
    EXPECT_THAT(focused, testing::ElementsAre("Cancel", "Cancel"));
    EXPECT_TRUE(IndexRows({kBan, kZeroTaxSales}).empty()) << "as the user chose";
}

TEST_F(Program, WritesTheChosenBusinessesToAMedium) {
    AttachEverything();
    OnNextDialog([&](QWidget& screen) {
        EXPECT_FALSE(Child<QPushButton>(screen, "btnWrite").isEnabled());
        // Moves the business into the selection; until then the write button is disabled.
        Child<QPushButton>(screen, ">").click();
        Child<QLineEdit>(screen, "edDir").setText(Path("media"));
        Snapshot(screen, "annex_media");
        Click(screen, "產生媒體檔");
        // Closes the screen, without which ShowMediaFiling would not return.
        Press(Qt::Key_Escape);
    });
    ShowMediaFiling();
    EXPECT_EQ(prompter.Texts(), QStringList{"產檔完成!\r目的資料夾：" + Path("media/12345675/")});
}

TEST_F(Program, ALongReceiptLosesNoFileAtAPageBreak) {
    AttachQueryList list;
    // The numbers 100 to 169 all have three digits and make 70 lines, enough for three pages.
    for (int file = 100; file < 170; ++file) {
        list.fileLines << QString("QAV00102000100scan%1").arg(file);
    }
    const reports::Document receipt = BuildAttachReceipt(list);
    EXPECT_EQ(support::PdfText(receipt).count("scan"), 70);
    // The last argument counts pages from 0, so 2 is the third page; the next line finds the
    // column headings repeated on the second.
    EXPECT_TRUE(support::Shows(receipt, "|第3頁/共3頁|", 2));
    EXPECT_TRUE(support::Shows(receipt, "|附件名稱|", 1));
}

/// Passes the splash and its notice, and enters the period.
void EnterPeriod() {
    // The handlers are used in the order of registration. While this one processes events, the
    // notice opens over the splash and takes the second handler; only then does Space go to the
    // splash. The period question is left for the third.
    OnNextDialog([](QWidget& splash) {
        QCoreApplication::processEvents();  // the notice opens over the splash
        support::ShowActive(splash);
        Press(Qt::Key_Space);
    });
    OnNextDialog([](QWidget&) { Press(Qt::Key_Escape); });
    OnNextDialog([](QWidget&) { Type("11302\n"); });
}

/// Closes the main window as soon as it shows.
void LeaveTheMainWindow(QTimer& leave) {
    // The caller owns the timer and must keep it until the program has ended. It has to be set up
    // beforehand, because the program's main function returns only after its window has closed.
    QObject::connect(&leave, &QTimer::timeout, [] {
        if (auto* window = dynamic_cast<TQAVMainForm*>(widgets::CurrentShell().Window())) {
            window->close();
        }
    });
    leave.start(10);
}

/// Runs `act` once on the wait window, as soon as it shows, and gives the text that it showed.
void OnTheWaitWindow(QTimer& looking, QString& shown, const std::function<void(QWidget&)>& act) {
    // The timer and the text are captured by reference and have to outlive the run, while act is
    // copied.
    QObject::connect(&looking, &QTimer::timeout, [&looking, &shown, act] {
        auto* wait = dynamic_cast<widgets::TfrmWait*>(QApplication::activeModalWidget());
        // Waits until the window is also the active one, since act may send it keys or clicks.
        if (!wait || !wait->isActiveWindow()) {
            return;
        }
        // Stopped before act, which can run events and would otherwise be entered a second time.
        looking.stop();
        for (const QLabel* label : wait->findChildren<QLabel*>()) {
            shown += label->text();
        }
        act(*wait);
    });
    looking.start(10);
}

TEST(AnnexStartUp, AFirstStartCreatesThePeriodAndItsFolders) {
    support::InstalledSandbox sandbox;
    EnterPeriod();
    sandbox.prompter.Answer(Button::No);
    QTimer leave;
    LeaveTheMainWindow(leave);

    // Blocks until the main window closes, so every dialog, answer and timer has to be in place
    // before this line.
    EXPECT_EQ(QavAnnexMain(), EXIT_SUCCESS);
    EXPECT_TRUE(sandbox.prompter.Saw("建議營業人在上傳前再檢查一次。"));
    EXPECT_TRUE(QFileInfo(sandbox.Home() + "/UpLoad/ATHRpt/11302").isDir());
    EXPECT_TRUE(platform::FileExists(sandbox.Home() + "/qav_Ath.log"));
}

// Another program of the system that was stopped, or hangs, while it writes its settings holds the store.
TEST(AnnexStartUp, BesideAProgramThatHoldsTheSettingsTheWaitSaysWhyAndItsCancelEndsTheProgram) {
    support::InstalledSandbox sandbox;
    const support::RealWaitWindow windows(sandbox.prompter);
    // Held until the test ends, so the wait can end only by the cancel.
    const support::HeldSettingsStore held;
    EnterPeriod();
    QTimer looking;
    QString shown;
    OnTheWaitWindow(looking, shown, [](QWidget& wait) {
        Snapshot(wait, "settings_wait");
        Click(wait, "取消");
    });

    EXPECT_EQ(appbase::RunProgram(QavAnnexMain), EXIT_FAILURE);
    EXPECT_TRUE(shown.contains("系統的另一個程式正在使用設定，請稍候")) << shown.toStdString();
    EXPECT_THAT(sandbox.prompter.Texts(), testing::IsEmpty()) << "a cancel is no error";
    // Nothing may be written for a start that was cancelled.
    EXPECT_THAT(platform::QavRegistry().ValueNames(), testing::IsEmpty());
    EXPECT_EQ(widgets::CurrentShell().Window(), nullptr) << "no main window";
}

TEST(AnnexStartUp, BesideAProgramThatHoldsTheSettingsItGoesOnByItselfOnceTheyAreFree) {
    support::InstalledSandbox sandbox;
    const support::RealWaitWindow windows(sandbox.prompter);
    support::HeldSettingsStore held;
    EnterPeriod();
    QTimer looking;
    QString shown;
    // Releasing the store from inside the wait lets the start go on without any click.
    OnTheWaitWindow(looking, shown, [&held](QWidget&) { held.Release(); });
    sandbox.prompter.Answer(Button::No);
    QTimer leave;
    LeaveTheMainWindow(leave);

    EXPECT_EQ(appbase::RunProgram(QavAnnexMain), EXIT_SUCCESS);
    EXPECT_TRUE(shown.contains("系統的另一個程式正在使用設定"));
    EXPECT_EQ(platform::QavRegistry().Read("QAVHome"), sandbox.Home());
    EXPECT_TRUE(sandbox.prompter.Saw("建議營業人在上傳前再檢查一次。"));
}

/// The real QavAnnex of the sandbox's program folder, on the window manager's display, which the test drives
/// as a user would, by keys on the window in use.
class RealAnnex {
public:
    explicit RealAnnex(const support::Sandbox& sandbox) {
        const QString program = platform::JoinPath(sandbox.Home(), QFileInfo(QAV_ANNEX_PROGRAM).fileName());
        // QFile::copy does not overwrite, so an existing program has to go first.
        platform::RemoveFile(program);  // the installation's, or the one before
        EXPECT_TRUE(QFile::copy(QAV_ANNEX_PROGRAM, program));
        process_.start(program, {});
    }
    ~RealAnnex() {
        // The program may still be open when a test is done. Waiting after the kill makes sure
        // that it has ended before the sandbox goes.
        process_.kill();
        process_.waitForFinished();
    }
    Q_DISABLE_COPY_MOVE(RealAnnex)

    /// Waits until a window of this title shows, and types `keys` (as xdotool names them) into it.
    static void OnWindow(const QString& title, const QStringList& keys) {
        constexpr int kShowMs = 30'000;
        constexpr int kPollMs = 100;
        constexpr int kFocusMs = 300;  // the window manager gives it the keyboard in its own time
        // Looks every 100 ms for up to 30 seconds. The assertion leaves only this function, so
        // after a missing window the caller still goes on to its next step.
        for (const QDeadlineTimer deadline(kShowMs);
             support::RunTool("xdotool", {"search", "--onlyvisible", "--name", title}).exitCode != 0;) {
            ASSERT_FALSE(deadline.hasExpired()) << "no window " << title.toStdString();
            QThread::msleep(kPollMs);
        }
        QThread::msleep(kFocusMs);
        if (!keys.isEmpty()) {
            support::RunTool("xdotool", QStringList{"key", "--delay", "50"} + keys);
        }
    }

    /// Passes the notice, the splash and the period, up to the wait for the settings store.
    static void UpToTheWait() {
        // The notice lies over the splash, so it has to be closed first. The keys then enter
        // 11302, and the last call sends none and only waits.
        OnWindow("訊息公告", {"Escape"});
        OnWindow("網路報稅系統", {"space"});
        OnWindow("附件上傳程式", {"1", "1", "3", "0", "2", "Return"});
        OnWindow("Wait...", {});
    }

    int ExitCode() {
        constexpr int kEndMs = 10'000;
        // A program still running after 10 seconds gives -1, which is neither of the two expected
        // codes.
        return process_.waitForFinished(kEndMs) ? process_.exitCode() : -1;
    }

private:
    QProcess process_;
};

// Another program of the system was stopped while it wrote its settings: the program that starts next says so
// on its display, and ends at 取消 with 1, writing no setting, or goes on once they are free.
TEST(AnnexStartUp, TheRealProgramBesideHeldSettingsWaitsUnderAWindowThatEndsItOrGoesOnOnceTheyAreFree) {
    // Without a window manager the test is handed over to a run under one, and nothing more
    // happens in this one.
    if (!support::UnderWindowManager()) {
        support::RunUnderWindowManager();
        return;
    }
    support::InstalledSandbox sandbox;
    {
        // The block ends the first program and then its hold on the settings, before the second
        // round takes the store again.
        const support::HeldSettingsStore held;
        RealAnnex annex(sandbox);
        RealAnnex::UpToTheWait();
        RealAnnex::OnWindow("Wait...", {"Escape"});
        EXPECT_EQ(annex.ExitCode(), EXIT_FAILURE);
        EXPECT_THAT(platform::QavRegistry().ValueNames(), testing::IsEmpty());
    }
    support::HeldSettingsStore held;
    RealAnnex annex(sandbox);
    RealAnnex::UpToTheWait();
    held.Release();
    // The next window appears only if the program went on by itself, as no key was sent to the
    // wait.
    RealAnnex::OnWindow("版本檢查", {});
    EXPECT_EQ(platform::QavRegistry().Read("QAVHome"), sandbox.Home());
}

}  // namespace
}  // namespace annex
