#include "widgets/wrapped_text_printout.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace widgets {
namespace {

constexpr double kMarginInches = 2 / 2.54;
constexpr double kPointsPerInch = 72;
/// Between the text of a page and its number.
constexpr double kNumberGapPoints = 5;

}  // namespace

WrappedTextPrintout::WrappedTextPrintout(QPagedPaintDevice& device, const QTextDocument& text,
                                         const QFont& font, int first, int last)
    : PageRangePrintout(device, "無法列印，請檢查印表機設定。"),
      font_(font),
      document_(std::make_unique<QTextDocument>()) {
    document_->setDefaultFont(font_);
    document_->setDocumentMargin(0);
    Begin();
    const double marginX = kMarginInches * device_.logicalDpiX();
    const double marginY = kMarginInches * device_.logicalDpiY();
    body_ = QRectF(0, 0, device_.width(), device_.height()).adjusted(marginX, marginY, -marginX, -marginY);
    // Laid out for the page as the text goes in, at once: a layout of a whole document would go on later
    // by a timer, which a thread without an event loop has not.
    document_->documentLayout()->setPaintDevice(&device_);
    document_->setPageSize(body_.size());
    QTextCursor(document_.get()).insertFragment(QTextDocumentFragment(&text));
    SetPages(first, last, document_->pageCount());
    for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
        drawn_.Add(font_, block.text());
    }
}

/// Draws the part of the laid out text that falls on the page, and its number.
void WrappedTextPrintout::PaintPage(int index) {
    const QRectF view(0, index * body_.height(), body_.width(), body_.height());
    painter_.save();
    painter_.translate(body_.left(), body_.top() - view.top());
    painter_.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    context.palette.setColor(QPalette::Text, Qt::black);  // never the screen's text colour on paper
    document_->documentLayout()->draw(&painter_, context);
    painter_.restore();

    const QString number = QString::number(index + 1);
    painter_.setFont(font_);
    const QFontMetricsF metrics(font_, &device_);
    const double gap = kNumberGapPoints * device_.logicalDpiY() / kPointsPerInch;
    painter_.drawText(
        QPointF(body_.right() - metrics.horizontalAdvance(number), body_.bottom() + metrics.ascent() + gap),
        number);
    drawn_.Add(font_, number);
}

// Whatever the copy makes on demand, it makes here: its layout, which another thread would make without a
// thread to belong to, and the layout of all its text, which would otherwise go on by a timer.
std::unique_ptr<const QTextDocument> CopyToPrint(const QTextDocument& document) {
    std::unique_ptr<QTextDocument> copy(document.clone());
    copy->pageCount();
    return copy;
}

}  // namespace widgets
