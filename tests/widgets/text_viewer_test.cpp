#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTimer>
#include <QToolBar>
#include <thread>

#include "platform/encoding.h"
#include "platform/files.h"
#include "support/held_work.h"
#include "support/sandbox.h"
#include "support/tools.h"
#include "support/windows.h"
#include "widgets/background_work.h"
#include "widgets/dialog_prompter.h"
#include "widgets/look.h"
#include "widgets/text_printing.h"
#include "widgets/text_view.h"
#include "widgets/viewer/line_breaks.h"
#include "widgets/viewer/line_index.h"
#include "widgets/wait_window.h"

namespace widgets {
namespace {

using support::Child;

class TextViewer : public testing::Test, protected support::Sandbox {
protected:
    /// Holds background work at its next step until Release, or until it is asked to stop.
    void HoldBackgroundWork() {
        held_.reset();  // one hold at a time
        held_.emplace();
    }
    void Release() { held_->Release(); }
    bool WasHeld() const { return held_ && held_->WasHeld(); }

    /// `count` numbered lines of a list, each of a hundred bytes with its CR LF: more than is indexed at
    /// once.
    QString WriteList(int count, const QString& last) {
        QByteArray content(platform::kUtf8Bom);
        for (int line = 0; line < count; ++line) {
            content += QString("%1 統一編號 12345675 錯誤")
                           .arg(line, 8, 10, QChar('0'))
                           .leftJustified(88, '.')
                           .toUtf8() +
                       "\r\n";
        }
        return Write("list.ERR", content + last.toUtf8() + "\r\n");
    }

private:
    std::optional<support::HeldBackgroundWork> held_;
};

/// Until the viewer has indexed its whole text, handling events in between.
void WaitForIndex(const TextViewport& text) {
    while (!text.Lines().IsComplete()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

TEST(LineBreaks, AreThoseOfATextControlWhereverABlockEnds) {
    for (const QByteArray text : {"a\r\nb\rc\n\rd", "\r\n\r\n", "x\r", "x\r\r\ny\n"}) {
        const QStringList control = WithLineFeeds(QString::fromUtf8(text)).split('\n');
        for (qsizetype split = 0; split <= text.size(); ++split) {
            LineBreakScanner scanner;
            std::vector<qint64> starts{0};
            scanner.Scan(QByteArrayView(text).first(split), 0, starts);
            scanner.Scan(QByteArrayView(text).sliced(split), split, starts);
            scanner.Finish(text.size(), starts);
            starts.push_back(text.size());
            QStringList lines;
            for (size_t line = 0; line + 1 < starts.size(); ++line) {
                lines << QString::fromUtf8(
                    WithoutBreak(QByteArrayView(text).sliced(starts[line], starts[line + 1] - starts[line])));
            }
            EXPECT_EQ(lines, control) << text.toStdString() << " split at " << split;
        }
        const auto bytes = TextBytes::OfText(QString::fromUtf8(text));
        LineStream stream(*bytes);
        QStringList streamed;
        for (QString line; stream.Next(line);) {
            streamed << line;
        }
        EXPECT_EQ(streamed, control);
    }
}

// A line longer than the block that the stream reads at a time comes whole, and so do those after it.
TEST(LineBreaks, StreamLinesLongerThanABlock) {
    const QStringList lines{"first", QString(3'000'000, 'x'), "", "last"};
    const auto bytes = TextBytes::OfText(lines.join("\r\n"));
    LineStream stream(*bytes);
    QStringList streamed;
    for (QString line; stream.Next(line);) {
        streamed << line;
    }
    EXPECT_EQ(streamed, lines);
}

// Lines of a list, and lines of gigabytes that take a run of the index past what 32 bits can tell.
TEST(LineIndex, KeepsEveryStartAndFindsTheLineOfAnyOffset) {
    constexpr qint64 kGigabyte = qint64{1} << 30;
    std::vector<qint64> starts;
    LineIndex index;
    for (qint64 line = 0, start = 0; line < 5000; ++line) {
        starts.push_back(start);
        index.PushBack(start);
        start += (line >= 1500 && line < 1520) ? kGigabyte : line == 3000 ? 5 * kGigabyte : 100;
    }
    ASSERT_EQ(index.Size(), std::ssize(starts));
    EXPECT_EQ(index.LineAt(-1), -1);
    for (qsizetype line = 0; line < index.Size(); ++line) {
        ASSERT_EQ(index[line], starts[line]) << line;
        ASSERT_EQ(index.LineAt(starts[line]), line);
        ASSERT_EQ(index.LineAt(starts[line] + 99), line);
    }
}

// The keys answer while the rest of a long list is still being indexed, and go on to its end when it is.
TEST_F(TextViewer, TheKeysWorkBeforeTheWholeListIsRead) {
    const QString path = WriteList(30'000, "末行 needle");
    HoldBackgroundWork();
    TfrmTextView viewer;
    viewer.GetFile(path);
    support::ShowActive(viewer);
    auto& text = Child<TextViewport>(viewer, "redText");
    text.setFocus();
    ASSERT_FALSE(text.Lines().IsComplete());
    EXPECT_TRUE(text.Lines().Line(0).startsWith("00000000 統一編號"));
    support::Snapshot(viewer, "text_view_first_page");

    support::Press(Qt::Key_End, Qt::ControlModifier);
    ASSERT_FALSE(text.Lines().IsComplete());
    EXPECT_EQ(text.Cursor().line, text.Lines().Count() - 1);  // as far as is known yet
    Release();
    WaitForIndex(text);
    EXPECT_EQ(text.Cursor(), (TextPosition{30'001, 0}));  // the empty line after the last break

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        TextPosition cursor;
    } keys[] = {
        {Qt::Key_Home, Qt::ControlModifier, {0, 0}},
        {Qt::Key_End, {}, {0, 88}},
        {Qt::Key_Right, {}, {1, 0}},
        {Qt::Key_Down, {}, {2, 0}},
        {Qt::Key_PageDown, {}, {2 + text.viewport()->height() / text.fontMetrics().lineSpacing(), 0}},
        {Qt::Key_Up,
         Qt::ShiftModifier,
         {1 + text.viewport()->height() / text.fontMetrics().lineSpacing(), 0}},
        {Qt::Key_PageUp, {}, {1, 0}},
        {Qt::Key_Left, {}, {0, 88}},
    };
    for (const auto& [key, modifiers, cursor] : keys) {
        support::Press(key, modifiers);
        EXPECT_EQ(text.Cursor(), cursor) << key;
    }
    support::Press(Qt::Key_A, Qt::ControlModifier);
    support::Press(Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    EXPECT_EQ(copied.count('\n'), 30'001);
    EXPECT_TRUE(copied.endsWith("末行 needle\n"));
}

TEST_F(TextViewer, ASearchFindsInEitherEncodingAndCanBeStoppedByAKey) {
    const QString path = WriteList(30'000, "末行 Needle");
    TfrmTextView viewer;
    viewer.GetFile(path);
    support::ShowActive(viewer);
    const auto& text = Child<TextViewport>(viewer, "redText");
    WaitForIndex(text);

    HoldBackgroundWork();
    QTimer pressing;
    pressing.callOnTimeout([&] {
        if (WasHeld()) {
            pressing.stop();
            EXPECT_TRUE(text.IsSearching());
            support::Press(Qt::Key_Escape);
        }
    });
    pressing.start(1);
    Child<QLineEdit>(viewer, "edtSearch").setFocus();
    support::Type("needle\n");
    EXPECT_TRUE(WasHeld());
    EXPECT_EQ(text.SelectedText(), "");
    EXPECT_TRUE(viewer.isVisible());  // Escape stopped the search, not the window
    SetBetweenBackgroundSteps({});

    support::Type("\n");
    EXPECT_EQ(text.Cursor(), (TextPosition{30'000, 9}));
    EXPECT_EQ(text.SelectedText(), "Needle");
    EXPECT_TRUE(viewer.FindTextW("00000007 統一", false));
    EXPECT_EQ(text.Cursor(), (TextPosition{7, 11}));
    EXPECT_FALSE(viewer.FindTextW("00000007", false));

    viewer.GetFile(Write("big5.txt", platform::ToCp950(u"首行\r\n營業稅 AbC\r\n")));
    EXPECT_TRUE(viewer.FindTextW("稅 abc", true));
    EXPECT_EQ(text.SelectedText(), "稅 AbC");
}

/// The words of a page, each with its box, as `pdftotext` finds them; a character that the PDF's text map
/// gives as a radical counts as the character it stands for.
QStringList PageWords(const QString& pdf, int page) {
    static const QRegularExpression kWord(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]+)</word>)re");
    const QString number = QString::number(page);
    const QString text = QString::fromUtf8(
        support::RunTool("pdftotext", {"-bbox", "-f", number, "-l", number, pdf, "-"}).output);
    QStringList words;
    for (const QRegularExpressionMatch& word : kWord.globalMatch(text)) {
        QStringList box;
        for (int corner = 1; corner <= 4; ++corner) {
            box << QString::number(word.captured(corner).toDouble(), 'f', 1);
        }
        words << box.join(' ') + ' ' + word.captured(5).normalized(QString::NormalizationForm_KC);
    }
    return words;
}

QStringList ReferenceWords(const QString& name) {
    QStringList words;
    for (const QString& line :
         QString::fromUtf8(platform::ReadFile(QAV_PRINTED_PAGES "/" + name)).split('\n')) {
        const QStringList parts = line.split(' ');
        if (parts.size() == 5) {
            QStringList box;
            for (int corner = 0; corner < 4; ++corner) {
                box << QString::number(parts[corner].toDouble(), 'f', 1);
            }
            words << box.join(' ') + ' ' + parts[4];
        }
    }
    return words;
}

/// A list of four pages, with lines too wide for a portrait page and one too wide even at 7 points.
QByteArray PrintedList() {
    QStringList lines;
    const QString heading = QString("統一編號：12345675 (11302)      聯絡人電話：0200000001") +
                            QString(" ").repeated(120) + "製表日期：113年03月10日  PAGE：";
    for (int page = 1; page <= 4; ++page) {
        lines << "版本                               ***  進銷項資料檔審核錯誤清單  ***"
              << heading + QString::number(page) << "公司名稱：虛構測試股份有限公司"
              << " ";
        for (int row = 0; row < 40; ++row) {
            lines << QString(
                         "  31       111111111    %1      11302  *00000000      20000014     AB%2      "
                         "000000004000     1      *0000000200")
                         .arg(row + 40 * page, 7, 10, QChar('0'))
                         .arg(row * 7 + page, 8, 10, QChar('0'));
        }
        lines << QString("備註: 加註[*]者, 表示該欄項資料有誤, 請核對原始憑證。").repeated(9);
    }
    lines << "【*****錯誤總筆數*****】：           160 筆";
    return QByteArray(platform::kUtf8Bom) + lines.join("\r\n").toUtf8() + "\r\n";
}

/// A printer that prints to a PDF file on A4, as the print dialog sets one up.
std::unique_ptr<QPrinter> PdfPrinter(const QString& path) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return printer;
}

// The reference pages were printed by the viewer before it printed in the background, on a page whose margins
// already kept off the edges.
TEST_F(TextViewer, PrintsThePagesItPrintedBeforeAndOnlyWholePdfs) {
    TfrmTextView viewer;
    viewer.GetFile(Write("list.ERR", PrintedList()));
    const auto printer = PdfPrinter(Path("list.pdf"));
    printer->setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    viewer.PrintOn(*printer);

    EXPECT_EQ(support::RunTool("pdfinfo", {Path("list.pdf")}).output.count("Pages:           4"), 1);
    EXPECT_EQ(PageWords(Path("list.pdf"), 1), ReferenceWords("first_page.txt"));
    EXPECT_EQ(PageWords(Path("list.pdf"), 4), ReferenceWords("last_page.txt"));
    EXPECT_EQ(QDir(Path("")).entryList({"list.pdf.*"}), QStringList());
}

TEST_F(TextViewer, NothingPrintsNearerThanSixMillimetresToTheEdgeOfAPdf) {
    const QStringList lines = QString::fromUtf8(PrintedList()).split("\r\n");
    {
        QPdfWriter pdf(Path("list.pdf"));
        PrintLines(pdf, lines, FixedFont());
    }
    const double least = 6 * 72 / 25.4;
    for (int page = 1; page <= 4; ++page) {
        for (const QString& word : PageWords(Path("list.pdf"), page)) {
            const QStringList box = word.split(' ');
            EXPECT_GE(box[0].toDouble(), least - 0.1) << word;
            EXPECT_GE(box[1].toDouble(), least - 0.1) << word;
            EXPECT_LE(box[2].toDouble(), 842 - least + 0.1) << word;
            EXPECT_LE(box[3].toDouble(), 595 - least + 0.1) << word;
        }
    }
}

class RealWindows : public TextViewer {
    DialogPrompter dialogs_;
    platform::PrompterScope scope_{dialogs_};
};

// The progress window shows while the first page is still held, and its cancel button or Escape stops the
// print without a file left behind: a list's, and a notice's, which wraps its lines as a document.
TEST_F(RealWindows, APrintThatIsCancelledLeavesNoPdf) {
    const QString list = Write("list.ERR", PrintedList());
    for (const QString kind : {"", "login"}) {
        TfrmTextView viewer;
        viewer.GetFile(list, kind);
        const auto printer = PdfPrinter(Path("list.pdf"));
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << (kind.isEmpty() ? "list" : "notice") << (byKey ? " Escape" : ""));
            HoldBackgroundWork();
            QTimer looking;
            looking.callOnTimeout([&] {
                auto* wait = dynamic_cast<TfrmWait*>(QApplication::activeModalWidget());
                if (!wait) {
                    return;
                }
                looking.stop();
                support::Snapshot(*wait, "print_progress");
                support::ShowActive(*wait);
                byKey ? support::Press(Qt::Key_Escape) : support::Click(*wait, "取消");
            });
            looking.start(1);
            viewer.PrintOn(*printer);
            EXPECT_TRUE(WasHeld());
            EXPECT_EQ(QDir(Path("")).entryList({"list.pdf*"}), QStringList());
            SetBetweenBackgroundSteps({});
        }
    }
}

// A list long enough to be laid out in several steps: while it is, the window says so, and the pages it then
// counts are those of the PDF.
TEST_F(TextViewer, TheProgressOfAPrintNamesOnlyPagesThatItPrints) {
    TfrmTextView viewer;
    viewer.GetFile(WriteList(5'000, "末行"));
    const auto printer = PdfPrinter(Path("list.pdf"));
    HoldBackgroundWork();
    qsizetype textsWhenHeld = -1;
    QTimer looking;
    looking.callOnTimeout([&] {
        if (WasHeld() && textsWhenHeld < 0) {
            textsWhenHeld = prompter.waitTexts.size();
        } else if (textsWhenHeld >= 0 && prompter.waitTexts.size() > textsWhenHeld) {
            looking.stop();  // the window has looked at the work as it stood after its first step
            Release();
        }
    });
    looking.start(1);
    viewer.PrintOn(*printer);
    SetBetweenBackgroundSteps({});

    const QString pages = QRegularExpression(R"(Pages:\s+(\d+))")
                              .match(support::RunTool("pdfinfo", {Path("list.pdf")}).output)
                              .captured(1);
    ASSERT_GT(pages.toInt(), 1);
    const QRegularExpression printing(QString("^列印中… 第 (\\d+) 頁，共 %1 頁$").arg(pages));
    for (const QString& text : prompter.waitTexts) {
        EXPECT_TRUE(text == "列印排版中…" || printing.match(text).hasMatch()) << text;
    }
}

// Before the wait window of a save, a print or a search shows, the window still takes clicks: none of its
// tools may start other work on the same text then, such as a print whose cancel would drop the save.
TEST_F(TextViewer, NoToolStartsOtherWorkWhileWorkRuns) {
    TfrmTextView viewer;
    viewer.GetFile(WriteList(15'000, "末行"));  // more than is saved at a time
    support::ShowActive(viewer);
    WaitForIndex(Child<TextViewport>(viewer, "redText"));
    const auto printer = PdfPrinter(Path("list.pdf"));
    const std::function<void()> works[] = {
        [&] { viewer.SaveToFile(Path("saved.ERR")); },
        [&] { viewer.PrintOn(*printer); },
        [&] { viewer.FindTextW("末行", true); },
    };
    const auto enabledTools = [&] {
        QStringList enabled;
        for (const QAction* tool : viewer.findChild<QToolBar*>()->actions()) {
            if (!tool->text().isEmpty() && tool->isEnabled()) {
                enabled << tool->text();
            }
        }
        return enabled;
    };
    const QStringList tools = enabledTools();
    ASSERT_TRUE(tools.contains("列印"));
    for (const auto& work : works) {
        HoldBackgroundWork();
        QStringList enabledWhileHeld{"not held"};
        QTimer looking;
        looking.callOnTimeout([&] {
            if (WasHeld()) {
                looking.stop();
                enabledWhileHeld = enabledTools();
                Release();
            }
        });
        looking.start(1);
        work();
        EXPECT_EQ(enabledWhileHeld, QStringList());
        EXPECT_EQ(enabledTools(), tools);
    }
    EXPECT_EQ(platform::ReadFile(Path("saved.ERR")), platform::ReadFile(Path("list.ERR")));
}

TEST_F(TextViewer, TheMemoEditsWhatItCanHoldAndShowsTheRestReadOnly) {
    TfrmTextViewMemo memo;
    memo.SetFileName(Write("small.ERR", "\xEF\xBB\xBF錯誤清單\r\n"));
    EXPECT_EQ(Child<QPlainTextEdit>(memo, "redDocument").toPlainText(), "錯誤清單\n");
    EXPECT_FALSE(Child<QPlainTextEdit>(memo, "redDocument").isReadOnly());
    memo.SetFileName(Path("missing.ERR"));
    EXPECT_EQ(Child<QPlainTextEdit>(memo, "redDocument").toPlainText(), "錯誤清單\n");

    memo.SetFileName(WriteList(30'000, "末行"));
    support::ShowActive(memo);
    EXPECT_TRUE(Child<TextViewport>(memo, "redText").isVisible());
    EXPECT_TRUE(Child<QLabel>(memo, "lblReadOnly").isVisible());
    memo.SaveToFile(Path("saved.ERR"));
    EXPECT_EQ(platform::ReadFile(Path("saved.ERR")), platform::ReadFile(Path("list.ERR")));
}

}  // namespace
}  // namespace widgets
