#include "widgets/text_view.h"

#include <QFileDialog>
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
#include "widgets/text_printing.h"

namespace widgets {
namespace {

constexpr char kCaption[] = "純文字編輯器";
constexpr char kFileFilter[] = "Text File (*.txt *.TXT);;Any File (*)";
constexpr QSize kListSize(1200, 640);
constexpr QSize kDocumentSize(784, 520);
constexpr int kSearchBoxWidth = 167;

/// A byte-order mark names the encoding; without one the text is UTF-8 or CP950.
QString TextOf(const QByteArray& content) {
    if (const auto marked = QStringConverter::encodingForData(content)) {
        return QStringDecoder(*marked).decode(content);
    }
    return platform::FromUtf8OrCp950(content);
}

}  // namespace

TextWindow::TextWindow() : Dialog(kCaption) {
    fileTools_ << AddTool("儲存", "Save Report", [this] { ChooseAndSave(); })
               << AddTool("開啟", "Load Report", [this] { ChooseAndOpen(); }) << tools_->addSeparator();
    AddTool("列印設定", "列印設定", [this] { SetUpPrinter(); });
    AddTool("列印", "列印", [this] { Print(); })->setShortcut(QKeySequence::Print);
    fileTools_ << tools_->addSeparator() << AddTool("字型", "設定字型", [this] {
        bool chosen = false;  // when cancelled, the dialog gives the present font back
        redText_->setFont(QFontDialog::getFont(&chosen, redText_->font(), this));
    });
    tools_->addSeparator();

    redText_->setFont(FixedFont());
    redText_->setLineWrapMode(QPlainTextEdit::NoWrap);
    redText_->setTabChangesFocus(true);
    layout()->setContentsMargins(4, 4, 4, 4);
    Body().addWidget(tools_);
    Body().addWidget(redText_);
    redText_->setFocus();
    resize(kListSize.boundedTo(screen()->availableSize()));
}

TextWindow::~TextWindow() = default;

QAction* TextWindow::AddTool(const QString& caption, const QString& hint, std::function<void()> onClick) {
    QAction* action = tools_->addAction(caption);
    action->setToolTip(hint);
    tools_->widgetForAction(action)->setFocusPolicy(Qt::TabFocus);
    On(action, &QAction::triggered, std::move(onClick));
    return action;
}

void TextWindow::AddCloseTool() {
    AddTool("關閉預覽(&C)", "關閉預覽", [this] { accept(); })->setShortcut(Qt::ALT | Qt::Key_C);
}

void TextWindow::LoadFromFile(const QString& fileName) {
    redText_->setPlainText(WithLineFeeds(TextOf(platform::ReadFile(fileName))));
}

void TextWindow::SaveToFile(const QString& fileName) const {
    const QByteArray content = platform::kUtf8Bom + redText_->toPlainText().replace('\n', "\r\n").toUtf8();
    platform::WriteFile(fileName, content);
}

void TextWindow::ChooseAndSave() {
    if (const QString name = QFileDialog::getSaveFileName(this, {}, {}, kFileFilter); !name.isEmpty()) {
        SaveToFile(name);
    }
}

void TextWindow::ChooseAndOpen() {
    if (const QString name = QFileDialog::getOpenFileName(this, {}, {}, kFileFilter); !name.isEmpty()) {
        Open(name);
    }
}

/// Made on demand, because looking for printers can take seconds.
QPrinter& TextWindow::Printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setDocName("營業稅審核錯誤清單");
    }
    return *printer_;
}

void TextWindow::SetUpPrinter() {
    Printer().setPageOrientation(QPageLayout::Landscape);
    QPageSetupDialog(&Printer(), this).exec();
}

void TextWindow::Print() {
    if (QPrintDialog(&Printer(), this).exec() != Accepted) {
        return;
    }
    if (redText_->lineWrapMode() == QPlainTextEdit::NoWrap) {
        const QString text = redText_->toPlainText();
        PrintLines(Printer(), (text.endsWith('\n') ? text.chopped(1) : text).split('\n'), redText_->font());
    } else {
        redText_->print(&Printer());
    }
}

TfrmTextView::TfrmTextView() {
    redText_->setReadOnly(true);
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
    if (IsEnterKey(*event) && edtSearch_->hasFocus()) {
        FindTextW(edtSearch_->text(), true);
    } else {
        TextWindow::keyPressEvent(event);
    }
}

void TfrmTextView::GetFile(const QString& fileName, const QString& sType) {
    const bool isPlain = sType.isEmpty();
    const bool isHelp = !isPlain && sType != "login";
    redText_->setLineWrapMode(isPlain ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    if (isPlain) {
        LoadFromFile(fileName);
    } else {
        LoadDocument(fileName);
        resize(kDocumentSize);
    }
    redText_->moveCursor(QTextCursor::Start);
    setWindowTitle(isHelp ? sType : QString(isPlain ? kCaption : "訊息公告") + " - " + fileName);
    for (QAction* tool : fileTools_) {
        tool->setVisible(!isHelp);
    }
}

void TfrmTextView::LoadDocument(const QString& fileName) {
    const QByteArray content = platform::ReadFile(fileName);
    const QString text = content.startsWith("{\\rtf") ? TextOfRtf(content) : TextOf(content);
    if (fileName.endsWith(".html", Qt::CaseInsensitive)) {
        redText_->clear();
        redText_->appendHtml(text);
    } else {
        redText_->setPlainText(WithLineFeeds(text));
    }
}

bool TfrmTextView::FindTextW(const QString& searchText, bool down) {
    return redText_->find(searchText, down ? QTextDocument::FindFlags() : QTextDocument::FindBackward);
}

void TfrmTextView::MarkString(const QString& word) {
    FormatWord(word, Qt::red, QFont::Bold);
}

void TfrmTextView::UnMarkString(const QString& word) {
    FormatWord(word, Qt::black, QFont::Normal);
}

void TfrmTextView::FormatWord(const QString& word, const QColor& color, QFont::Weight weight) {
    QTextCharFormat format;
    format.setForeground(color);
    format.setFontWeight(weight);
    QTextCursor found(redText_->document());
    while (!(found = redText_->document()->find(word, found, QTextDocument::FindWholeWords)).isNull()) {
        found.mergeCharFormat(format);
    }
}

TfrmTextViewMemo::TfrmTextViewMemo() {
    AddCloseTool();
}

void TfrmTextViewMemo::SetFileName(const QString& fileName) {
    if (platform::FileExists(fileName)) {
        LoadFromFile(fileName);
    }
}

}  // namespace widgets
