/*
 * Exercises the windows that the program's screens share: questions, the wait window, the text
 * viewer with its printing, help, notices and small dialogs. Most of them are modal, so a test
 * first registers a handler for the next dialog and then makes the call that opens it; the handler
 * checks the window and closes it, which lets the call return. One fixture answers questions
 * through the sandbox's prompter, and the other puts the real dialogs in its place. Files, opened
 * links and the clock also come from the sandbox.
 */
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBrowser>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/progress.h"
#include "support/sandbox.h"
#include "support/tools.h"
#include "support/window_manager.h"
#include "support/windows.h"
#include "widgets/dialog_prompter.h"
#include "widgets/dir_dialog.h"
#include "widgets/grad_button.h"
#include "widgets/guard.h"
#include "widgets/head_office_dialog.h"
#include "widgets/help.h"
#include "widgets/look.h"
#include "widgets/notice_forms.h"
#include "widgets/rtf_text.h"
#include "widgets/text_printing.h"
#include "widgets/text_view.h"
#include "widgets/wait_window.h"

namespace widgets {
namespace {

using platform::Button;
using support::Child;
using support::OnNextDialog;
using support::Press;

// Inherits the sandbox, so tests use its paths, its prompter and its list of opened links
// directly.
class SharedWindows : public testing::Test, protected support::Sandbox {};

class RealDialogs : public SharedWindows {
    // Declared before the scope that refers to it, so that it is destroyed after the scope has
    // ended.
    DialogPrompter dialogs_;
    platform::PrompterScope scope_{dialogs_};
};

TEST_F(RealDialogs, AQuestionIsAgreedToByItsYesButtonAlone) {
    // The markup and the percent sign must appear literally, and the lone carriage return must
    // become a line break.
    const QString text = "<b>100%s</b>\r是否強迫存檔?";
    // Has to come before the question, which blocks until the dialog is closed.
    OnNextDialog([](QWidget& box) {
        EXPECT_EQ(box.windowTitle(), "測試程式-確認");
        EXPECT_EQ(Child<QLabel>(box, "MessageBak").text(), "<b>100%s</b>\n是否強迫存檔?");
        support::Snapshot(box, "message_box");
        Press(Qt::Key_Return);
    });
    EXPECT_TRUE(platform::MsgYesNo(text));
    // Tab moves from the yes button to the no button, so Enter now refuses.
    OnNextDialog([](QWidget&) { support::Type("\t\n"); });
    EXPECT_FALSE(platform::MsgYesNo(text));
    OnNextDialog([](QWidget&) { Press(Qt::Key_Escape); });
    EXPECT_FALSE(platform::MsgYesNo(text));
}

// Yes deletes, replaces or overwrites: an Enter pressed out of habit must keep the data.
TEST_F(RealDialogs, ADestructiveQuestionOffersItsRefusalToEnter) {
    struct Case {
        std::function<Button()> ask;
        QString focused;
        Button enter;
    };
    // Maps the yes-or-no functions onto the result type of MsgCustom, so one table serves both.
    // This is why the case that focuses Cancel expects Button::No.
    const auto asBoolean = [](bool yes) { return yes ? Button::Yes : Button::No; };
    // The last case is an ordinary question. It shows that the refusal gets the focus because the
    // question is destructive, not as a general rule.
    const std::vector<Case> cases = {
        {[&] { return asBoolean(platform::MsgYesNoDestructive("是否刪除？")); }, "No", Button::No},
        {[&] { return asBoolean(platform::MsgYesCancelDestructive("是否刪除？")); }, "Cancel", Button::No},
        {[] {
             return platform::MsgCustom({.text = "是否覆蓋？",
                                         .buttons = {Button::NoToAll, Button::All, Button::No, Button::Yes},
                                         .destructive = true});
         },
         "No", Button::No},
        {[&] { return asBoolean(platform::MsgYesNo("是否繼續？")); }, "Yes", Button::Yes},
    };
    for (const Case& test : cases) {
        OnNextDialog([&](QWidget& box) {
            support::Snapshot(box, "question_focusing_" + test.focused);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), test.focused);
            Press(Qt::Key_Return);
        });
        EXPECT_EQ(test.ask(), test.enter) << test.focused.toStdString();
    }
}

TEST_F(RealDialogs, AVeryLongMessageKeepsItsRenamedButtonsOnTheScreen) {
    // The text below has about 7600 characters, so a box that simply grew with it would push its
    // buttons off the screen.
    OnNextDialog([](QWidget& box) {
        EXPECT_TRUE(box.screen()->availableGeometry().contains(QRect({}, box.size())));
        support::Snapshot(box, "long_message_box");
        support::Click(box, "離開系統");
    });
    // The renamed button gives Abort, although its caption is second and Abort is listed first:
    // captions do not follow the order in which the buttons are written here.
    EXPECT_EQ(platform::MsgCustom({.text = QString("統一編號 12345675 審核失敗。").repeated(400),
                                   .buttons = {Button::Abort, Button::OK},
                                   .buttonCaptions = {"", "離開系統"}}),
              Button::Abort);
}

TEST_F(RealDialogs, AButtonShowsTheEnglishNameByWhichTheTextCallsIt) {
    OnNextDialog([](QWidget& box) {
        // The text contains Yesterday, which merely begins with Yes, so this button keeps its
        // plain caption. The word Cancel stands by itself in the text, and its button shows it.
        EXPECT_EQ(support::Child<QPushButton>(box, "Yes").text(), "是");
        support::Click(box, "取消 (Cancel)");
    });
    EXPECT_FALSE(platform::MsgYesCancel("Yesterday.TXT 有誤，請按〔Cancel〕取消審核"));
}

TEST_F(RealDialogs, CancellingTheWaitWindowThrowsInTheLoopAndClosesIt) {
    // This setting is not tied to the test's objects, so the last line of the test takes it back
    // for the tests that follow.
    SetShowWaitTimer([] { return true; });
    const auto work = [] {
        platform::Progress progress(
            {.text = "審核中", .maximum = 10, .position = 4, .showTimer = true, .onCancel = [] {
                 throw platform::Error("stopped");
             }});
        support::Snapshot(*QApplication::activeModalWidget(), "wait_window");
        support::Click(*QApplication::activeModalWidget(), "取消");
        // The expectation covers the whole of the work, so the error thrown by the cancel callback
        // has to leave it by this call at the latest.
        progress.Restart("排序中", 10);
    };
    EXPECT_THROW(work(), platform::Error);
    // The exception destroys the progress object on its way out, and the wait window has to go
    // with it.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    SetShowWaitTimer({});
}

/// The wait window, when one is shown.
TfrmWait* ShownWaitWindow() {
    // Visibility is tested as well, because the window can exist while hidden, as it may during a
    // question.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* wait = dynamic_cast<TfrmWait*>(window); wait && wait->isVisible()) {
            return wait;
        }
    }
    return nullptr;
}

bool Says(const QWidget& window, const QString& text) {
    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    return std::ranges::any_of(labels, [&](const QLabel* label) { return label->text() == text; });
}

/// A print with a wait window of its own, which ends or throws as `throws` says.
void PrintInsideWork(bool throws) {
    // The progress object lives inside the try block, so it is gone before the catch. Either way
    // the caller sees the state after the inner work has ended.
    try {
        const platform::Progress printing({.text = "列印中"});
        EXPECT_TRUE(ShownWaitWindow() && QApplication::activeModalWidget() == ShownWaitWindow());
        if (throws) {
            throw platform::Error("印表機無回應");
        }
    } catch (const platform::Error&) {
    }
}

// Work inside other work, however it ends, leaves the wait window as the outer work had it: shown with its
// text and its cancel button, hidden while the outer work asks, or out of the way of a window over it.
TEST_F(RealDialogs, WorkInsideOtherWorkLeavesTheWaitWindowAsItFoundIt) {
    // Each of the three situations is run with inner work that ends normally and with inner work
    // that throws, six runs in all.
    enum class Outer { Shown, Hidden, Covered };
    for (const Outer outer : {Outer::Shown, Outer::Hidden, Outer::Covered}) {
        for (const bool throws : {false, true}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(outer) << throws);
            // Declared before the progress object, whose callback refers to it, so that it
            // outlives that object.
            bool outerCancelled = false;
            platform::Progress work({.text = "審核中", .onCancel = [&] { outerCancelled = true; }});
            const auto inner = [throws] { PrintInsideWork(throws); };
            if (outer == Outer::Shown) {
                inner();
                ASSERT_TRUE(ShownWaitWindow());
                EXPECT_TRUE(Says(*ShownWaitWindow(), "審核中"));
            } else if (outer == Outer::Hidden) {
                OnNextDialog([](QWidget&) { Press(Qt::Key_Escape); });
                // The question takes the wait window off the screen, and the end of the inner work
                // must not bring it back.
                platform::MsgYesNo("是否要中斷作業?");
                inner();
                EXPECT_EQ(ShownWaitWindow(), nullptr);
            } else {
                Dialog covering("預覽");
                // Runs inside the modal loop of the covering dialog, so the inner work starts and
                // ends while that dialog is open. It must be the active window again before it is
                // closed.
                OnNextDialog([&](QWidget& window) {
                    inner();
                    EXPECT_EQ(ShownWaitWindow(), nullptr);
                    EXPECT_EQ(QApplication::activeModalWidget(), &window);
                    covering.reject();
                });
                covering.ShowModal();
            }
            // Whichever state came before, the next step has to show the wait window again with
            // the outer text.
            work.ShowPosition(1);  // the outer work goes on
            TfrmWait* wait = ShownWaitWindow();
            ASSERT_TRUE(wait);
            EXPECT_TRUE(Says(*wait, "審核中"));
            support::PressInWindow(*wait, Qt::Key_Escape);
            // The callback is checked after a further step, which gives the work an occasion to
            // notice the cancel.
            work.ShowPosition(2);
            EXPECT_TRUE(outerCancelled);
        }
    }
    // The last progress object has been destroyed with the loop.
    EXPECT_EQ(ShownWaitWindow(), nullptr);
}

// A window manager maps a window in its own time. Work that goes on at once after a question, as the delete
// of a replace after its 是 or the export after its 否, must not leave a see-through frame while it runs.
TEST_F(RealDialogs, TheWaitWindowIsOnTheScreenBeforeWorkGoesOnAfterAQuestion) {
    // Without a window manager the test hands over to a run under one and ends here, so the rest
    // of the body runs only where windows are mapped with a delay.
    if (!support::UnderWindowManager()) {
        support::RunUnderWindowManager();
        return;
    }
    const auto answer = [](const QString& question) {
        // Enter presses the yes button, which has the focus in an ordinary question.
        OnNextDialog([](QWidget&) { Press(Qt::Key_Return); });
        platform::MsgYesNo(question);
    };
    const std::vector<std::pair<std::string, std::function<void(platform::Progress&)>>> cases = {
        {"at the next step of the work that asked",
         [&](platform::Progress& work) {
             answer("資料重複，是否取代全部進銷項資料？");
             work.ShowPosition(6);
         }},
        {"at the end of work inside it that asked",
         [&](platform::Progress&) {
             // Ends with the lambda. The outer window must come back through that alone, as no
             // further step of the outer work is shown.
             const platform::Progress inner({.text = "匯出中"});
             answer("檔案已存在，是否覆蓋？");
         }},
    };
    for (const auto& [comingBack, askAndGoOn] : cases) {
        SCOPED_TRACE(comingBack);
        platform::Progress work({.text = "匯入中...", .maximum = 10, .position = 5});
        askAndGoOn(work);
        // No event is handled from here on, as while the engine deletes the rows.
        TfrmWait* wait = ShownWaitWindow();
        ASSERT_TRUE(wait);
        // This draws the widget into an image, whether or not it is on the screen, while the next
        // image is read from the screen itself. Both are converted to one format, so a difference
        // means that the window has not been painted there. A null image means that nothing could
        // be read.
        const QImage drawn = wait->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage shown =
            wait->screen()->grabWindow(wait->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(shown == drawn) << (shown.isNull() ? "not on the screen" : "not painted");
    }
}

TEST_F(SharedWindows, TheTimerLineEstimatesFromThePosition) {
    // At position 0 there is nothing to estimate from: the total equals the 59 seconds elapsed,
    // and the end is the present moment, 09:30:00.
    EXPECT_EQ(WaitTimerText(59, 0, 100), "執行:59秒  預時:59秒  剩餘:00秒\n預計完成:2024/03/10 09:30:00");
    // One step of 60 took 60 seconds, so the total is 3600 seconds. That leaves 3540, or 59
    // minutes, which puts the end at 10:29:00.
    EXPECT_EQ(WaitTimerText(60, 1, 60),
              "執行:01分00秒  預時:01時00分00秒  剩餘:59分00秒\n預計完成:2024/03/10 10:29:00");
}

TEST_F(SharedWindows, TheViewerFindsFromTheFirstCharacterAndSavesUtf8) {
    TfrmTextView viewer;
    viewer.GetFile(Write("list.txt", "AB12 錯誤清單\r\n12345 ab\r\n"));
    support::ShowActive(viewer);
    const auto& text = Child<TextViewport>(viewer, "redText");
    EXPECT_FALSE(viewer.FindTextW("ab", false));
    Child<QLineEdit>(viewer, "edtSearch").setFocus();
    // The first match is at the very start of the text, which a search beginning after the cursor
    // would miss. Case is ignored, so ab finds AB.
    support::Type("ab\n");
    EXPECT_EQ(text.SelectedText(), "AB");
    // A further Enter goes on from the match to the ab in the second line.
    support::Type("\n");
    EXPECT_EQ(text.SelectedText(), "ab");
    viewer.MarkString("12345");
    support::Snapshot(viewer, "text_view");
    viewer.SaveToFile(Path("saved.txt"));
    // The saved file gains a byte order mark that the source lacked, and its line ends stay CRLF.
    EXPECT_EQ(platform::ReadFile(Path("saved.txt")), "\uFEFFAB12 錯誤清單\r\n12345 ab\r\n");
}

// Whatever the viewer shows, its title and its print name that, which the print queue shows and the print
// dialog proposes for a PDF: a help text or a log is no error list.
TEST_F(RealDialogs, TheViewerAndItsPrintNameWhatItShows) {
    const QString log = Write("QAV210.log", "記錄");
    const QString notice = Write("notice.html", "<p>公告</p>");
    // With this file present, the help call below opens the viewer instead of reporting a missing
    // file.
    Write("home/Help/HELP_Sale.txt", "說明");
    struct Shown {
        std::function<void()> show;
        QString title;
        QString printName;
    };
    // Each entry reaches a viewer in its own way. With no caption, title and print name derive
    // from the file; a caption serves as both unless a print name is given too.
    const std::vector<Shown> table{
        {[&] { platform::ShowFile(log); }, "純文字編輯器 - " + log, "QAV210"},
        {[&] { platform::ShowFile(log, "整批申報審核記錄"); }, "整批申報審核記錄", "整批申報審核記錄"},
        {[&] {
             platform::ShowFile({.path = log, .caption = "純文字編輯器", .printName = "營業稅審核錯誤清單"});
         },
         "純文字編輯器", "營業稅審核錯誤清單"},
        {[] {
             ShowHelp({"Sale", "銷項資料檔填寫說明檔"});
         },
         "填表說明", "銷項資料檔填寫說明檔"},
        {[&] {
             TfrmTextView viewer;
             viewer.GetFile(notice, "login");
             viewer.ShowModal();
         },
         "訊息公告 - " + notice, "訊息公告"},
        {[&] {
             TfrmTextViewMemo memo;
             memo.SetFileName(log);
             memo.ShowModal();
         },
         "純文字編輯器", "營業稅審核錯誤清單"},
    };
    for (const Shown& shown : table) {
        QString printed;
        // Two dialogs are nested here. This handler runs in the viewer's modal loop and registers
        // another for the print dialog before Ctrl+P opens it. Rejecting that dialog returns
        // control here, and Escape then closes the viewer and ends the call to show.
        OnNextDialog([&](QWidget& viewer) {
            EXPECT_EQ(viewer.windowTitle(), shown.title);
            support::Snapshot(viewer, "viewer_" + shown.printName);
            // On an X display the dialog proposes "<document name>.pdf" for a print to a file.
            OnNextDialog([&](QWidget& dialog) {
                auto& print = dynamic_cast<QPrintDialog&>(dialog);
                printed = print.printer()->docName();
                print.reject();
            });
            support::PressInWindow(viewer, Qt::Key_P, Qt::ControlModifier);
            support::PressInWindow(viewer, Qt::Key_Escape);
        });
        shown.show();
        EXPECT_EQ(printed, shown.printName) << shown.title;
    }
}

TEST_F(SharedWindows, TheViewerReadsUtf16Cp950AndADamagedUtf8File) {
    TfrmTextView viewer;
    // The same character in three encodings, the last followed by a byte that is not valid UTF-8.
    // Only the first character is compared, so the damage may show but must not spoil what
    // precedes it.
    for (const QByteArray content : {"\xFF\xFE\x05\x7A", "\xB5\x7C", "\xEF\xBB\xBF稅\xFF"}) {
        viewer.GetFile(Write("list.txt", content));
        EXPECT_EQ(Child<TextViewport>(viewer, "redText").Lines().Line(0).left(1), "稅");
    }
}

TEST_F(SharedWindows, PrintingLosesNoLineAndAddsNoEmptyPage) {
    const auto print = [&](int lineCount) {
        {
            // The inner block destroys the writer, which completes the file before pdftotext reads
            // it.
            QPdfWriter pdf(Path("list.pdf"));
            // Every line has 150 digits and one end mark, so counting the marks counts whole lines
            // even where a line is wrapped.
            PrintLines(pdf, QStringList(lineCount, QString("1234567890").repeated(15) + "末"), FixedFont());
        }
        return support::RunTool("pdftotext", {Path("list.pdf"), "-"}).output;
    };
    const QByteArray pages = print(300);
    EXPECT_EQ(pages.count("末"), 300);
    // pdftotext ends a page with a form feed, so the part before the first one is the first page,
    // and its marks tell how many lines fill it. Printing exactly that many must give one form
    // feed; a second would be an empty page.
    const int linesOfFullPage = pages.split('\f').first().count("末");
    EXPECT_EQ(print(linesOfFullPage).count('\f'), 1);
}

/// The words of a PDF of digits, each with the size at which it was printed, told by its width: a digit of
/// the fixed font is half as wide as the font is large.
std::vector<std::pair<QString, double>> PrintedDigitWords(const QString& pdf) {
    // Captures the left edge, the right edge and the text of a word.
    static const QRegularExpression kWord(
        R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)"[^>]*>([^<]+)</word>)re");
    std::vector<std::pair<QString, double>> words;
    const QString page = QString::fromUtf8(support::RunTool("pdftotext", {"-bbox", pdf, "-"}).output);
    for (const QRegularExpressionMatch& word : kWord.globalMatch(page)) {
        const double width = word.captured(2).toDouble() - word.captured(1).toDouble();
        // Ten digits that are 35 points wide give 35 / (0.5 * 10), which is a size of 7.
        words.emplace_back(word.captured(3), width / (0.5 * static_cast<double>(word.captured(3).size())));
    }
    return words;
}

TEST_F(SharedWindows, WideLinesPrintAcrossThePageAtSevenPointsOrMoreAndWhole) {
    // At 7 points a digit is 3.5 points wide. On A4, 190 columns need 665 points, too many for the
    // 595 of portrait but not for the 842 of landscape. 400 columns need 1400, so that line has to
    // be broken.
    const struct {
        int columns;
        QPageLayout::Orientation orientation;
    } cases[] = {{80, QPageLayout::Portrait}, {190, QPageLayout::Landscape}, {400, QPageLayout::Landscape}};
    for (const auto& [columns, orientation] : cases) {
        const QString line = QString("1234567890").repeated(columns / 10);
        {
            QPdfWriter pdf(Path("list.pdf"));
            // The short second line shows whether anything after a broken line is lost.
            PrintLines(pdf, {line, "0"}, FixedFont());
            EXPECT_EQ(pdf.pageLayout().orientation(), orientation) << columns;
        }
        QString printed;
        for (const auto& [word, points] : PrintedDigitWords(Path("list.pdf"))) {
            EXPECT_GE(points, 6.99) << columns;  // the positions in the file are rounded
            printed += word;
        }
        // Joining the words in reading order must restore the text, with nothing dropped or
        // repeated at a break.
        EXPECT_EQ(printed, line + "0");
    }
}

TEST(Rtf, GivesTheTextWithoutFormatting) {
    // The font table and the group marked as ignorable give no text. 稅 is an escaped byte followed
    // by a plain |, so the two have to be decoded together. The ? after the Unicode escape is a
    // fallback and is dropped, and the escaped braces are kept.
    EXPECT_EQ(TextOfRtf(R"({\rtf1{\fonttbl{\f0 \'b2\'d3;}}{\*\gen x}\b \'b5|\b0\par \u26989?\{1\}}})"),
              "稅\n業{1}");
}

TEST_F(SharedWindows, HelpPrefersHtmlAndSaysWhenThereIsNone) {
    const HelpTopic help{"Sale", "銷項資料檔填寫說明檔"};
    // No help file exists yet, and the message names the HTML file, the preferred form.
    ShowHelp(help);
    EXPECT_TRUE(prompter.Saw("無法載入銷項資料檔填寫說明檔,找不到檔案:\"HELP_Sale.html\""));
    Write("home/Help/HELP_Sale.txt", "說明");
    OnNextDialog([](QWidget& viewer) {
        EXPECT_EQ(Child<QPlainTextEdit>(viewer, "redDocument").toPlainText(), "說明");
        Press(Qt::Key_Escape);
    });
    ShowHelp(help);
    // The text file is still there, but the page now wins and goes to the opened links instead of
    // a viewer.
    const QString page = Write("home/Help/HELP_Sale.html", "<p>說明</p>");
    ShowHelp(help);
    EXPECT_THAT(openedUrls, testing::ElementsAre(QUrl::fromLocalFile(page)));
}

TEST_F(SharedWindows, ALinkOfANoticeOpensOutsideIt) {
    // No handler is registered yet, so with a missing page the call must return without waiting
    // for anyone to close a window.
    ShowWebMsg(Path("missing.html"));
    OnNextDialog([](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), "上傳完成");
        support::Snapshot(window, "web_notice");
        Child<QTextBrowser>(window, "web").setFocus();
        // Tab moves to the link and Enter follows it. The window stays open, as the click on its
        // close button shows.
        support::Type("\t\n");
        support::Click(window, "關閉視窗");
    });
    ShowWebMsg(Write("notice.html", "<p>申報完成 <a href='https://example.org/'>查詢</a></p>"));
    EXPECT_THAT(openedUrls, testing::ElementsAre(QUrl("https://example.org/")));
}

TEST_F(SharedWindows, TheEncryptionNoticeIsNotShownTwice) {
    // The first message gets a second label with the encryption notice. The other already contains
    // words of that notice, so it stands alone.
    for (const auto& [message, labels] : {std::pair("二、請更新系統。", 2), std::pair("配合國際標準", 1)}) {
        OnNextDialog([count = labels](QWidget& notice) {
            EXPECT_EQ(notice.findChildren<QLabel*>().size(), count);
            support::Snapshot(notice, "notice_" + QString::number(count));
            Press(Qt::Key_Return);
        });
        TfrmMsgForm3::PdShowDescription(message, {}, NoticeButton::OK);
    }
}

TEST_F(SharedWindows, TheShortAndTheLongNoticeShowTheirTextUnderTheirButton) {
    OnNextDialog([](QWidget& notice) {
        // The empty title argument gives this default, while the long notice below passes its own.
        EXPECT_EQ(notice.windowTitle(), "說明");
        EXPECT_EQ(Child<QPushButton>(notice, "BitBtn5").text(), "確定");
        EXPECT_EQ(notice.findChild<QLabel*>()->text(), "本期無應申報之資料。");
        support::Snapshot(notice, "notice_short");
        Press(Qt::Key_Return);
    });
    TfrmMsgForm2::PdShowDescription("本期無應申報之資料。", {}, NoticeButton::OK);

    const QString lines = QString("統一編號 12345675 的媒體檔已備妥。\r\n").repeated(30);
    OnNextDialog([&](QWidget& notice) {
        EXPECT_EQ(notice.windowTitle(), "上傳說明");
        // The text control separates lines with a bare line feed, so the expected text is
        // converted before the comparison.
        EXPECT_EQ(Child<QPlainTextEdit>(notice, "Memo1").toPlainText(), QString(lines).replace("\r\n", "\n"));
        support::Snapshot(notice, "notice_long");
        support::Click(notice, "關閉視窗");
    });
    TfrmMsgForm5::PdShowDescription(lines, "上傳說明", NoticeButton::Close);
}

TEST_F(SharedWindows, TheFolderDialogStartsInItsFolderAndGivesTheChosenOne) {
    // Writing a file makes sure that the folder exists; its path is then the starting folder.
    const QString start = QFileInfo(Write("媒體檔/12345675.TXT", "x")).path();
    TDirDialog dialog{.Title = "選擇媒體檔目錄", .Directory = start};
    OnNextDialog([](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), "選擇媒體檔目錄");
        support::Snapshot(window, "folder_dialog");
        Press(Qt::Key_Escape);
    });
    EXPECT_FALSE(dialog.Execute());
    // A cancelled dialog must leave the caller's folder unchanged.
    EXPECT_EQ(dialog.Directory, start);

    OnNextDialog([](QWidget&) { Press(Qt::Key_Return); });
    EXPECT_TRUE(dialog.Execute());
    // Compares the files referred to, not the spelling of the two paths.
    EXPECT_EQ(QFileInfo(dialog.Directory), QFileInfo(start));
}

TEST_F(SharedWindows, TheHeadOfficeQuestionKeepsItsChoice) {
    const auto ask = [](const QList<Qt::Key>& keys) {
        OnNextDialog([&](QWidget& dialog) {
            support::Snapshot(dialog, "head_office");
            for (const Qt::Key key : keys) {
                Press(key);
            }
        });
        return TfmAskTotHead::Ask();
    };
    // The order of the four calls matters, because the choice is carried from one dialog to the
    // next. Down selects the choice that gives false, and a bare Enter then confirms it again. Up
    // followed by Escape still returns false but leaves the selection moved, so the last Enter
    // gives true.
    EXPECT_FALSE(ask({Qt::Key_Down, Qt::Key_Return}));
    EXPECT_FALSE(ask({Qt::Key_Return}));
    EXPECT_FALSE(ask({Qt::Key_Up, Qt::Key_Escape}));
    EXPECT_TRUE(ask({Qt::Key_Return}));
}

TEST_F(SharedWindows, AGradientButtonClicksOnSpaceAndItsErrorReachesTheHandler) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // Counts through the styles from 0, so gsHorizCenter has to stay the last enumerator for every
    // style to be covered.
    for (int style = 0; style <= static_cast<int>(GradientStyle::gsHorizCenter); ++style) {
        auto* button =
            new TGradBtn("步驟一、進銷項資料審核", {.gradientStyle = static_cast<GradientStyle>(style)});
        // Throws the number of its style, so the message tells which button was clicked.
        OnClick(button, [style] { throw platform::Error(QString::number(style)); });
        layout->addWidget(button);
    }
    support::ShowActive(window);
    // Enter moves on from button 0 without clicking it, and the space then clicks button 1. The
    // error must arrive as a message, so 1 is the only text expected.
    support::Type("\n ");
    support::Snapshot(window, "gradient_buttons");
    EXPECT_THAT(prompter.Texts(), testing::ElementsAre("1"));
}

}  // namespace
}  // namespace widgets
