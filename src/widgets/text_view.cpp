/*
 * Shows a text either in redText_, a viewer over the bytes of a file, or in redDocument_, a text
 * control; ShowDocument switches between them, and saving, printing and searching use the one that
 * is shown. Saving and printing go through work_ with the tools turned off, and reject stops
 * running work or a search before it will close the window. TfrmTextView adds searching, marking
 * and rich documents, while TfrmTextViewMemo picks the control by the size of the file.
 */
#include "widgets/text_view.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStringDecoder>

#include "platform/encoding.h"
#include "platform/files.h"
#include "widgets/guard.h"
#include "widgets/look.h"
#include "widgets/rtf_text.h"
#include "widgets/text_print_job.h"
#include "widgets/text_printing.h"
#include "widgets/viewer/line_breaks.h"

namespace widgets {
namespace {

constexpr char kCaption[] = "純文字編輯器";
constexpr char kFileFilter[] = "Text File (*.txt *.TXT);;Any File (*)";
constexpr QSize kListSize(1200, 640);
constexpr QSize kDocumentSize(784, 520);
constexpr int kSearchBoxWidth = 167;
/// The largest file that the memo viewer edits: a text control takes about a tenth of a second for each
/// megabyte, and the window must not freeze.
constexpr qint64 kEditableBytes = qint64{2} << 20;
/// Written to the disk at a time when the lines are saved.
constexpr qsizetype kSavedPiece = qsizetype{1} << 20;

/// A byte-order mark names the encoding; without one the text is UTF-8 or CP950.
QString TextOf(const QByteArray& content) {
    if (const auto marked = QStringConverter::encodingForData(content)) {
        // The decoder drops the mark, so it does not become the first character of the text.
        return QStringDecoder(*marked).decode(content);
    }
    return platform::FromUtf8OrCp950(content);
}

/// The lines of a shown text, as a text control gives them to be printed: without the empty line that
/// follows a break at the very end.
class ShownLines : public PrintedLines {
public:
    explicit ShownLines(std::shared_ptr<const TextBytes> bytes) : bytes_(std::move(bytes)) {
        // Fills ahead_, without which the first Next would report the end.
        ShownLines::Rewind();
    }

    void Rewind() override {
        stream_ = std::make_unique<LineStream>(*bytes_);
        read_ = 0;
        hasAhead_ = stream_->Next(ahead_);
    }
    // Holds one line back to know whether the line it gives is the last. Of the lines "a" and "",
    // the second is last and empty, so Next returns false for it; an empty line further up has one
    // ahead and is kept. A text of a single empty line still gives that line, through read_ == 1.
    bool Next(QString& line) override {
        if (!hasAhead_) {
            return false;
        }
        line = std::move(ahead_);
        hasAhead_ = stream_->Next(ahead_);
        ++read_;
        return hasAhead_ || read_ == 1 || !line.isEmpty();
    }
    int64_t Position() const override { return stream_->Position(); }
    int64_t Size() const override { return bytes_->Size(); }

private:
    // Shared, so that the text outlives a change of what the viewer shows, and declared before
    // stream_, so that it is destroyed after it.
    std::shared_ptr<const TextBytes> bytes_;
    std::unique_ptr<LineStream> stream_;
    QString ahead_;
    bool hasAhead_ = false;
    int64_t read_ = 0;
};

/// The font of the shown document at the size at which it is shown, but never below 7 points, for a printer.
/// It is sized in pixels, which a printer would take for its own dots, a fraction of a point each.
QFont PrintedFont(const QPlainTextEdit& shown) {
    constexpr double kSmallestPoints = 7;
    constexpr double kPointsPerInch = 72;
    QFont font = shown.font();
    // A font sized in points has a pixelSize of -1. At 96 dpi, 16 pixels give 16 * 72 / 96 = 12
    // points, while 8 pixels give 6, which is raised to 7.
    const double points =
        font.pixelSize() > 0 ? font.pixelSize() * kPointsPerInch / shown.logicalDpiY() : font.pointSizeF();
    font.setPointSizeF(std::max(points, kSmallestPoints));
    return font;
}

/// Turns the tools off for as long as it lives, and back on those that were on. Until the wait window of long
/// work shows, the window takes clicks and keys, and no tool may start other work on the same text meanwhile:
/// a print inside a save, say, whose cancel would drop the save.
class ToolsOff {
public:
    explicit ToolsOff(const QList<QAction*>& tools) {
        for (QAction* tool : tools) {
            // Tools that are already off are not noted, so an inner ToolsOff does not turn on what
            // an outer one keeps off.
            if (tool->isEnabled()) {
                tool->setEnabled(false);
                turnedOff_ << tool;
            }
        }
    }
    ~ToolsOff() {
        for (QAction* tool : turnedOff_) {
            tool->setEnabled(true);
        }
    }
    Q_DISABLE_COPY_MOVE(ToolsOff)

private:
    QList<QAction*> turnedOff_;
};

}  // namespace

TextWindow::TextWindow() : Dialog(kCaption) {
    // The separators are collected with the tools, so that GetFile can hide them together and
    // leave no stray lines in the toolbar.
    fileTools_ << AddTool("儲存", "Save Report", [this] { ChooseAndSave(); })
               << AddTool("開啟", "Load Report", [this] { ChooseAndOpen(); }) << tools_->addSeparator();
    AddTool("列印設定", "列印設定", [this] { SetUpPrinter(); });
    AddTool("列印", "列印", [this] { Print(); })->setShortcut(QKeySequence::Print);
    fileTools_ << tools_->addSeparator() << AddTool("字型", "設定字型", [this] {
        bool chosen = false;  // when cancelled, the dialog gives the present font back
        const QFont font = QFontDialog::getFont(&chosen, Shown().font(), this);
        // Both widgets get the font, so that it stays the same when ShowDocument switches between
        // them.
        redText_->setFont(font);
        redDocument_->setFont(font);
    });
    tools_->addSeparator();

    redText_->setFont(FixedFont());
    redDocument_->setFont(FixedFont());
    redDocument_->setLineWrapMode(QPlainTextEdit::NoWrap);
    redDocument_->setTabChangesFocus(true);
    layout()->setContentsMargins(4, 4, 4, 4);
    Body().addWidget(tools_);
    Body().addWidget(redText_);
    Body().addWidget(redDocument_);
    ShowDocument(false);
    // On a screen with 1024 by 728 free, the window becomes 1024 by 640: each side is limited
    // separately.
    resize(kListSize.boundedTo(screen()->availableSize()));
}

// Defined here, where QPrinter is a complete type, as deleting printer_ needs.
TextWindow::~TextWindow() = default;

QAction* TextWindow::AddTool(const QString& caption, const QString& hint, std::function<void()> onClick) {
    QAction* action = tools_->addAction(caption);
    action->setToolTip(hint);
    // ToolsOff works from this list, so a tool added to the toolbar in another way would stay
    // usable during work.
    allTools_ << action;
    // The tool's button exists only once the action is in the toolbar. It takes the focus by Tab
    // but not by a click, which leaves the focus in the text or the search box.
    tools_->widgetForAction(action)->setFocusPolicy(Qt::TabFocus);
    On(action, &QAction::triggered, std::move(onClick));
    return action;
}

void TextWindow::AddCloseTool() {
    // Closing by accept does not pass through the check in reject; ToolsOff keeps this tool off
    // while work runs.
    AddTool("關閉預覽(&C)", "關閉預覽", [this] { accept(); })->setShortcut(Qt::ALT | Qt::Key_C);
}

void TextWindow::ShowDocument(bool document) {
    redDocument_->setVisible(document);
    redText_->setVisible(!document);
    Shown().setFocus();
}

QWidget& TextWindow::Shown() const {
    return ShowsDocument() ? static_cast<QWidget&>(*redDocument_) : *redText_;
}

// While work or a search runs, the first attempt to close only asks it to stop, and the window
// stays. The running call still uses the members of this window, so it has to return before the
// window may go.
void TextWindow::reject() {
    if (work_.IsRunning() || redText_->IsSearching()) {
        work_.Stop();
        redText_->StopSearch();
    } else {
        Dialog::reject();
    }
}

void TextWindow::LoadFromFile(const QString& fileName) {
    redText_->Show(TextBytes::OfFile(fileName));
    ShowDocument(false);
}

void TextWindow::SaveToFile(const QString& fileName) {
    // Taken from the widgets here, in the window's thread, since the worker thread must not touch
    // them; it reads only these bytes.
    const auto bytes =
        ShowsDocument() ? TextBytes::OfText(redDocument_->toPlainText()) : redText_->Lines().SharedBytes();
    const WorkWindow window{.showAfter = std::chrono::milliseconds(500),
                            .text = [](const WorkProgress&) { return QString("儲存中…"); }};
    platform::AtomicFile saved(fileName);
    const ToolsOff toolsOff(allTools_);
    const bool finished = work_.RunInThread(window, [&](const std::stop_token& stop, WorkProgress& progress) {
        LineStream lines(*bytes);
        // The mark lets TextOf recognise the file as UTF-8 when it is opened again.
        QByteArray piece = platform::kUtf8Bom;
        progress.maximum = bytes->Size();
        bool first = true;
        for (QString line; lines.Next(line) && !stop.stop_requested(); first = false) {
            // The break goes before each line but the first, so none is added at the end: "a" and
            // "b" become "a\r\nb". A text that ends in a break has an empty last line, and so
            // keeps its break.
            piece += (first ? "" : "\r\n") + line.toUtf8();
            if (piece.size() >= kSavedPiece) {
                saved.Write(std::exchange(piece, {}));
                progress.position = lines.Position();
                BetweenBackgroundSteps(stop);
            }
        }
        // Writes what is left below a full piece; for an empty text that is the mark alone.
        saved.Write(piece);
    });
    // Without Commit a cancelled save is dropped.
    if (finished) {
        saved.Commit();
    }
}

void TextWindow::ChooseAndSave() {
    if (const QString name = QFileDialog::getSaveFileName(this, {}, {}, kFileFilter); !name.isEmpty()) {
        SaveToFile(name);
    }
}

void TextWindow::ChooseAndOpen() {
    if (const QString name = QFileDialog::getOpenFileName(this, {}, {}, kFileFilter); !name.isEmpty()) {
        Open(name);
        SetPrintName(QFileInfo(name).completeBaseName());
    }
}

/// Made on demand, because looking for printers can take seconds.
QPrinter& TextWindow::Printer() {
    // One printer serves the window for its whole life, so what is chosen in the page setup still
    // holds when printing.
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    return *printer_;
}

void TextWindow::SetUpPrinter() {
    Printer().setPageOrientation(QPageLayout::Landscape);
    QPageSetupDialog(&Printer(), this).exec();
}

void TextWindow::Print() {
    Printer().setDocName(printName_);
    if (QPrintDialog(&Printer(), this).exec() == Accepted) {
        PrintOn(Printer());
    }
}

std::unique_ptr<PrintedLines> TextWindow::LinesToPrint() const {
    if (ShowsDocument()) {
        const QString text = redDocument_->toPlainText();
        // One break at the very end is cut, as in ShownLines: "a\nb\n" prints two lines, not a
        // third empty one.
        return LinesOf((text.endsWith('\n') ? text.chopped(1) : text).split('\n'));
    }
    return std::make_unique<ShownLines>(redText_->Lines().SharedBytes());
}

void TextWindow::PrintOn(QPrinter& printer) {
    const ToolsOff toolsOff(allTools_);
    // Only a wrapping document is laid out anew for the page; the rest is printed line by line,
    // where LinePrinter itself turns a pixel size into points.
    if (ShowsDocument() && redDocument_->lineWrapMode() != QPlainTextEdit::NoWrap) {
        PrintInBackground(work_, printer, *redDocument_->document(), PrintedFont(*redDocument_));
        return;
    }
    // The lines are a temporary that lives until this call returns, so the printout may keep a
    // reference to them.
    PrintInBackground(work_, printer, *LinesToPrint(), Shown().font());
}

TfrmTextView::TfrmTextView() {
    redDocument_->setReadOnly(true);
    edtSearch_->setToolTip("搜尋關鍵字");
    edtSearch_->setPlaceholderText("搜尋關鍵字");
    edtSearch_->setFixedWidth(kSearchBoxWidth);
    tools_->addWidget(edtSearch_);
    AddTool("下一個", "找下一個", [this] { FindTextW(edtSearch_->text(), true); });
    AddTool("上一個", "找上一個", [this] { FindTextW(edtSearch_->text(), false); });
    tools_->addSeparator();
    AddCloseTool();
}

void TfrmTextView::keyPressEvent(QKeyEvent* event) {
    // Enter in the search box finds the next match and is not passed on, since a dialog may answer
    // it by pressing its default button.
    if (IsEnterKey(*event) && edtSearch_->hasFocus()) {
        FindTextW(edtSearch_->text(), true);
    } else {
        TextWindow::keyPressEvent(event);
    }
}

// The type picks one of three modes. Empty shows a plain file in the viewer; "login" shows a
// document as an announcement; any other value is a help text, which takes the type as its title
// and print name and hides the file tools.
void TfrmTextView::GetFile(const QString& fileName, const QString& sType) {
    const bool isPlain = sType.isEmpty();
    const bool isHelp = !isPlain && sType != "login";
    if (isPlain) {
        LoadFromFile(fileName);
    } else {
        LoadDocument(fileName);
        // Wrapping also makes PrintOn choose the printout that wraps to the page.
        redDocument_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        redDocument_->moveCursor(QTextCursor::Start);
        ShowDocument(true);
        resize(kDocumentSize);
    }
    // The + binds tighter than ?:, so a help title is the type alone, and only the other two get
    // the file name.
    setWindowTitle(isHelp ? sType : QString(isPlain ? kCaption : "訊息公告") + " - " + fileName);
    SetPrintName(isHelp ? sType : isPlain ? QFileInfo(fileName).completeBaseName() : "訊息公告");
    for (QAction* tool : fileTools_) {
        tool->setVisible(!isHelp);
    }
}

void TfrmTextView::LoadDocument(const QString& fileName) {
    const QByteArray content = platform::ReadFile(fileName);
    // RTF is told by how the content starts, whatever the file is called, but HTML by the file
    // name.
    const QString text = content.startsWith("{\\rtf") ? TextOfRtf(content) : TextOf(content);
    if (fileName.endsWith(".html", Qt::CaseInsensitive)) {
        // appendHtml adds to what is there, so the former document has to go first.
        redDocument_->clear();
        redDocument_->appendHtml(text);
    } else {
        redDocument_->setPlainText(WithLineFeeds(text));
    }
}

bool TfrmTextView::FindTextW(const QString& searchText, bool down) {
    if (!ShowsDocument()) {
        // A search in the viewer can be stopped through reject while it runs, so the tools stay
        // off to keep a second one from starting inside it.
        const ToolsOff toolsOff(allTools_);
        return redText_->Find(searchText, down);
    }
    // Starts at the cursor and selects the match, so repeated calls step from one to the next. It
    // does not wrap round: past the last match it returns false.
    return redDocument_->find(searchText, down ? QTextDocument::FindFlags() : QTextDocument::FindBackward);
}

void TfrmTextView::MarkString(const QString& word) {
    redText_->Mark(word, true);
    // In the document a mark is a format on the present text, so marking has to follow loading.
    FormatWord(word, Qt::red, QFont::Bold);
}

void TfrmTextView::UnMarkString(const QString& word) {
    redText_->Mark(word, false);
    FormatWord(word, Qt::black, QFont::Normal);
}

void TfrmTextView::FormatWord(const QString& word, const QColor& color, QFont::Weight weight) {
    QTextCharFormat format;
    format.setForeground(color);
    format.setFontWeight(weight);
    QTextCursor found(redDocument_->document());
    // Each search goes on from the end of the previous match, which ends the loop with a null
    // cursor after the last one. Letter case is ignored. Merging changes only colour and weight
    // and keeps the rest of the format.
    while (!(found = redDocument_->document()->find(word, found, QTextDocument::FindWholeWords)).isNull()) {
        found.mergeCharFormat(format);
    }
}

TfrmTextViewMemo::TfrmTextViewMemo() {
    AddCloseTool();
    lblReadOnly_->setText("檔案過大，僅供檢視，無法編輯。");
    lblReadOnly_->hide();
    Body().insertWidget(1, lblReadOnly_);
}

void TfrmTextViewMemo::SetFileName(const QString& fileName) {
    // A missing file raises no error here and leaves the window as it was.
    if (platform::FileExists(fileName)) {
        LoadFromFile(fileName);
    }
}

void TfrmTextViewMemo::LoadFromFile(const QString& fileName) {
    // The size is checked before anything is read. A file of exactly 2097152 bytes can still be
    // edited; one byte more goes to the viewer.
    const bool editable = QFileInfo(platform::ResolveFile(fileName)).size() <= kEditableBytes;
    if (editable) {
        redDocument_->setPlainText(WithLineFeeds(TextOf(platform::ReadFile(fileName))));
        ShowDocument(true);
    } else {
        TextWindow::LoadFromFile(fileName);
    }
    // Set on each load, because a small file may follow a large one in the same window.
    lblReadOnly_->setVisible(!editable);
}

}  // namespace widgets
