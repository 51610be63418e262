#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <csignal>
#include <thread>

#include <sys/inotify.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/progress.h"
#include "reports/barcode.h"
#include "reports/list_report.h"
#include "reports/printer.h"
#include "support/caught_reports.h"
#include "support/held_work.h"
#include "support/sandbox.h"
#include "support/windows.h"
#include "widgets/dialog_prompter.h"

namespace reports {
namespace {

using testing::ElementsAre;

/// A list of the numbers from 1 whose footer says which rows the page holds.
ListReport<int> NumberList() {
    ListReport<int> list{.title = "清單"};
    list.columns = {{{"序號"}, [](int row) { return QString::number(row); }}};
    list.footer = {10, [](Page& page, const QRectF& area, const auto& sheet) {
                       page.Text(area, QString("%1-%2").arg(sheet.rows.front()).arg(sheet.rows.back()));
                   }};
    return list;
}

std::vector<int> Numbers(int count) {
    std::vector<int> numbers(count);
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}

QStringList LastTexts(const Document& document) {
    QStringList texts;
    for (int page = 0; page < document.PageCount(); ++page) {
        texts << document.PageAt(page).Texts().back().text;
    }
    return texts;
}

TEST(ListReport, FillsItsSlotsAndBreaksWhereAsked) {
    ListReport<int> list = NumberList();
    list.layout = {.slots = 3, .blocks = 2};
    list.startsPage = [](int, int row) { return row == 9; };
    EXPECT_THAT(LastTexts(list.Build(Numbers(14))), ElementsAre("1-6", "7-8", "9-14"));
}

TEST(ListReport, TheSummaryAlwaysHasRoomAndARowAboveIt) {
    ListReport<int> list = NumberList();
    list.layout = {.captionHeight = 10, .rowHeight = 17};
    list.summary = {30, [](Page& page, const QRectF& area, const auto&) { page.Text(area, "合計"); }};
    EXPECT_THAT(LastTexts(list.Build(Numbers(8))), ElementsAre("合計"));
    EXPECT_THAT(LastTexts(list.Build(Numbers(10))), ElementsAre("1-9", "合計"));
    EXPECT_THAT(LastTexts(list.Build(Numbers(11))), ElementsAre("1-10", "合計"));
}

TEST(Painter, ALongTextStaysInItsBoxAndBlackAndWhiteHasNoColour) {
    Document document("測試", Orientation::Portrait);
    Page page;
    const QRectF box(25.4, 25.4, 25.4, 5.08);
    page.Text(box, QString("很長的營業人名稱").repeated(4) + QString("9").repeated(40),
              Style{12}.In(Ink::Red));
    document.Add(page);
    EXPECT_FALSE(PageImage(document, 0, 100).allGray());

    document.blackAndWhite = true;
    QImage image = PageImage(document, 0, 100);
    EXPECT_TRUE(image.allGray());
    QPainter(&image).fillRect(100, 100, 100, 20, Qt::white);
    QImage blank = image;
    blank.fill(Qt::white);
    EXPECT_TRUE(image == blank);
}

TEST(Painter, BoldTakesMoreInkAndStaysRealText) {
    const auto ink = [](const Style& style) {
        Document document("測試", Orientation::Portrait);
        Page page;
        page.Text({10, 10, 50, 10}, "收據聯", style);
        document.Add(page);
        EXPECT_EQ(support::PdfText(document).trimmed(), "收據聯");
        const QImage image =
            PageImage(document, 0, 100).copy(0, 0, 400, 100).convertToFormat(QImage::Format_Grayscale8);
        return std::count_if(image.bits(), image.bits() + image.sizeInBytes(),
                             [](uchar grey) { return grey < 128; });
    };
    EXPECT_GT(ink(Style{14}.Bold()), ink(Style{14}) * 5 / 4);
}

TEST(Pdf, HoldsRealTextOnA4AndOpensOnlyWithItsPassword) {
    const support::Sandbox sandbox;
    const QByteArray pdf = RenderPdf(NumberList().Build(Numbers(40)), "secret123");
    EXPECT_EQ(support::PdfText(pdf), "");
    EXPECT_TRUE(support::PdfText(pdf, "secret123").contains("序號\n29\n30"));

    const QString path = sandbox.Write("list.pdf", pdf);
    EXPECT_EQ(support::RunTool("qpdf", {"--requires-password", path}).exitCode, 0);
    const QByteArray facts = support::RunTool("pdfinfo", {"-upw", "secret123", path}).output;
    EXPECT_TRUE(facts.contains("842 x 595 pts (A4)") && facts.contains("print:yes copy:no change:no"))
        << facts.data();
}

TEST(Printer, NoPrinterIsAKnownCauseThatSaysWhatToDo) {
    try {
        RequirePrinter();
        GTEST_SKIP() << "this machine has a printer";
    } catch (const platform::SetupMissing& error) {
        EXPECT_THAT(error.Message().toStdString(), testing::HasSubstr("安裝印表機並設為預設印表機"));
    }
}

TEST(Barcode, RefusesWhatCode39CannotCarry) {
    Page page;
    EXPECT_THROW(DrawCode39(page, {0, 0, 80, 10}, "稅"), platform::Error);
}

TEST(Preview, TurnsPagesAndClosesByKeyboard) {
    support::OnNextDialog([](QWidget& window) {
        const auto& number = support::Child<QSpinBox>(window, "pageNumber");
        support::Press(Qt::Key_End);
        EXPECT_EQ(number.value(), 3);
        support::Press(Qt::Key_PageUp);
        EXPECT_EQ(number.value(), 2);
        support::Snapshot(window, "preview");
        support::Press(Qt::Key_Escape);
    });
    Preview(NumberList().Build(Numbers(70)));
}

// A preview that a step opens inside its work belongs to the window of the work: the wait window goes when
// the work ends or when an error closes it, and would take the preview with it.
TEST(Preview, OpenedInsideWorkOutlivesTheWaitWindow) {
    widgets::DialogPrompter windows;
    const platform::PrompterScope scope(windows);
    const platform::Progress work("審核中");
    support::OnNextDialog([](QWidget& window) {
        ASSERT_EQ(dynamic_cast<widgets::TfrmWait*>(window.parentWidget()), nullptr);
        const QPointer<QWidget> preview(&window);
        platform::CloseWait();  // as the handler of an error does
        ASSERT_TRUE(preview);
        support::Press(Qt::Key_Escape);
    });
    Preview(NumberList().Build(Numbers(70)));
}

/// Chooses `pdf` in the next file dialog and, where it exists, answers that it may be replaced.
void SaveAsInTheNextDialog(const QString& pdf) {
    support::OnNextDialog([pdf](QWidget& window) {
        auto& dialog = dynamic_cast<QFileDialog&>(window);
        dialog.selectFile(pdf);
        if (QFileInfo::exists(pdf)) {
            support::OnNextDialog([](QWidget& question) {
                dynamic_cast<QMessageBox&>(question).button(QMessageBox::Yes)->click();
            });
        }
        static_cast<QDialog&>(dialog).accept();
    });
}

// A preview's PDF, by 另存PDF (Ctrl+S) or by 列印 (Ctrl+P) to a file, is written under the wait window, and
// Escape there stops it: the chosen name keeps what it held, and nothing is left beside it. Let go, it
// replaces the file whole.
TEST(PreviewPdf, EscapeInTheWaitWindowStopsItAndKeepsTheEarlierFile) {
    const support::Sandbox sandbox;
    widgets::DialogPrompter windows;
    const platform::PrompterScope scope(windows);
    const QString pdf = sandbox.Write("pdf/清單.pdf", "earlier");
    const Document list = NumberList().Build(Numbers(400));
    const struct {
        Qt::Key key;
        bool cancel;
    } runs[] = {{Qt::Key_S, true}, {Qt::Key_P, true}, {Qt::Key_S, false}};
    for (const auto& [key, cancel] : runs) {
        support::OnNextDialog([&, key = key, cancel = cancel](QWidget& preview) {
            key == Qt::Key_S ? SaveAsInTheNextDialog(pdf) : support::PrintToPdfInTheNextDialog(pdf);
            const support::WaitWindowWatch watch(preview, cancel);
            support::Press(key, Qt::ControlModifier);
            EXPECT_TRUE(watch.Seen()) << key;
            support::Press(Qt::Key_Escape);
        });
        Preview(list);
        EXPECT_EQ(QDir(sandbox.Path("pdf")).entryList(QDir::Files | QDir::Hidden), QStringList{"清單.pdf"});
        if (cancel) {
            EXPECT_EQ(platform::ReadFile(pdf), "earlier") << key;
        }
    }
    const QString text = support::PdfText(platform::ReadFile(pdf));
    EXPECT_TRUE(text.startsWith("序號\n1\n2\n") && text.contains("\n399\n400\n")) << text;
}

/// Five pages, each of which says which it is.
Document FivePages() {
    Document pages("頁次", Orientation::Portrait);
    for (int number = 1; number <= 5; ++number) {
        Page page;
        page.Text({20, 20, 100, 10}, QString("第%1頁").arg(number));
        pages.Add(page);
    }
    return pages;
}

// The pages chosen in the print dialog are those printed, to a PDF file as the printer's pages.
TEST(PreviewPdf, PrintsThePagesChosenInThePrintDialog) {
    const support::Sandbox sandbox;
    const QString pdf = sandbox.Path("pages.pdf");
    const struct {
        int from;  ///< 0: every page
        int to;
        const char* printed;
    } runs[] = {{0, 0, "第1頁\n\f第2頁\n\f第3頁\n\f第4頁\n\f第5頁\n\f"},
                {2, 3, "第2頁\n\f第3頁\n\f"},
                {5, 5, "第5頁\n\f"}};
    for (const auto& run : runs) {
        support::OnNextDialog([&](QWidget& dialog) {
            auto& printers = support::Child<QComboBox>(dialog, "printers");
            printers.setCurrentIndex(printers.count() - 1);  // the PDF file comes last
            support::Child<QLineEdit>(dialog, "filename").setText(pdf);
            if (run.from > 0) {
                support::Child<QRadioButton>(dialog, "printRange").setChecked(true);
                support::Child<QSpinBox>(dialog, "from").setValue(run.from);
                support::Child<QSpinBox>(dialog, "to").setValue(run.to);
            }
            dynamic_cast<QDialog&>(dialog).accept();
        });
        PrintWithDialog(FivePages(), nullptr);
        EXPECT_EQ(support::PdfText(platform::ReadFile(pdf)), run.printed) << run.from;
    }
}

/// A list whose 50th page kills its program as it is painted.
Document DeadlyList() {
    Document list("清單", Orientation::Portrait);
    for (int number = 1; number <= 80; ++number) {
        list.AddDeferred([number] {
            if (number == 50) {
                std::raise(SIGKILL);
            }
            Page page;
            page.Text({20, 20, 100, 10}, QString("第%1頁").arg(number));
            return page;
        });
    }
    return list;
}

/// Kills this program as soon as a file other than `kept` shows in the folder: the first moment at which a
/// print may have left something behind.
void KillAtTheFirstNewFile(const QString& folder, const QString& kept) {
    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO), 0);
    std::thread([watch, kept = QFile::encodeName(kept)] {
        alignas(inotify_event) char events[4096];
        for (ssize_t length = 0; (length = read(watch, events, sizeof events)) > 0;) {
            for (const char* next = events; next < events + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(next);
                if (event->len > 0 && kept != event->name) {
                    std::raise(SIGKILL);
                }
                next += sizeof(inotify_event) + event->len;
            }
        }
    }).detach();
}

// A program killed while it writes a preview's PDF, by 另存PDF or by 列印 to a file, leaves at the chosen
// name the file that was there, or none, and nothing beside it: not while the pages are painted, nor while
// the text of the finished file is mended, nor once it takes its name.
TEST(PreviewPdf, AProgramKilledWhileItWritesLeavesTheEarlierFileOrNone) {
    // The death test runs this body again in a new process, which must write into the first one's folder.
    constexpr char kVariable[] = "QAV_TEST_SHARED_FOLDER";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const support::Sandbox sandbox;
    const QString folder = qEnvironmentVariable(kVariable, sandbox.Path("pdf"));
    qputenv(kVariable, folder.toUtf8());
    const QString earlier = platform::JoinPath(folder, "earlier.pdf");
    const QString fresh = platform::JoinPath(folder, "fresh.pdf");
    platform::MakeFolder(folder);
    platform::WriteFile(earlier, "earlier");
    const auto save = [](const QString& pdf) { SavePdfFile(DeadlyList(), pdf); };
    const auto print = [](const QString& pdf) {
        support::PrintToPdfInTheNextDialog(pdf);
        PrintWithDialog(DeadlyList(), nullptr);
    };
    for (const QString& pdf : {earlier, fresh}) {
        EXPECT_EXIT(save(pdf), testing::KilledBySignal(SIGKILL), "");
        EXPECT_EXIT(print(pdf), testing::KilledBySignal(SIGKILL), "");
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"earlier.pdf"});
    const QString whole = platform::JoinPath(folder, "whole.pdf");
    EXPECT_EXIT(
        {
            KillAtTheFirstNewFile(folder, "earlier.pdf");
            SavePdfFile(NumberList().Build(Numbers(400)), whole);
            std::this_thread::sleep_for(std::chrono::seconds(10));  // for the watcher, on a busy machine
        },
        testing::KilledBySignal(SIGKILL), "");
    qunsetenv(kVariable);
    EXPECT_EQ(platform::ReadFile(earlier), "earlier");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), (QStringList{"earlier.pdf", "whole.pdf"}));
    EXPECT_TRUE(support::PdfText(platform::ReadFile(whole)).contains("\n399\n400\n"));
}

}  // namespace
}  // namespace reports
