/*
 * Supplies the ruled table of the return screens and the amount field that sits in its cells. Each
 * cell, whatever it holds, goes through Place, which positions it, gives its row a least height
 * and paints its background over the rule colour. AmountBox keeps its whole amount selected on
 * entry; for a click this takes several events, linked by enteredByClick_, which focusInEvent sets
 * and the mouse release clears.
 */
#include "declarations/ui/ruled_grid.h"

#include <QFocusEvent>

#include "common/text.h"
#include "widgets/look.h"

namespace declarations {
namespace {

constexpr QColor kRule(0x8A, 0x93, 0xA3);
constexpr QColor kHeadingShade(0xDD, 0xE5, 0xF2);
constexpr QColor kCaptionShade(0xF3, 0xF6, 0xFB);
constexpr QColor kUnusedShade(0xE4, 0xE6, 0xEA);
constexpr QColor kWhite(0xFF, 0xFF, 0xFF);
constexpr int kRuleWidth = 1;
constexpr int kRowHeight = 26;
constexpr int kNumberWidth = 34;
constexpr QMargins kTextMargins(6, 1, 6, 1);

void Shade(QWidget& widget, const QColor& color) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, color);
    widget.setPalette(palette);
    // A child widget does not paint its own palette background unless this is on, and the rule
    // colour would show through.
    widget.setAutoFillBackground(true);
}

QLabel* SideLabel(const QString& text, const QColor& background) {
    QLabel* label = widgets::PlainLabel(text, widgets::kNavy);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedWidth(kNumberWidth);
    Shade(*label, background);
    return label;
}

// Lets the money flag be set before the base class constructor receives the field.
widgets::Field AsAmount(widgets::Field field) {
    field.money = true;
    return field;
}

}  // namespace

AmountBox::AmountBox(widgets::Field field, QWidget* parent) : TRDXEdit(AsAmount(std::move(field)), parent) {
    setFrame(false);
    // Lifting the maximum and ignoring the size hint leave the width to the layout, so a long
    // amount does not widen its column.
    setMaximumWidth(QWIDGETSIZE_MAX);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    OnEnter = [this] { FillIfEmpty(); };
}

// Setting the text drops the selection, so a focused box is selected again and the next key still
// replaces the amount.
void AmountBox::Show(int64_t amount) {
    SetInteger(amount);
    if (Focused()) {
        selectAll();
    }
}

void AmountBox::Follow(int64_t amount) {
    if (Integer() != amount) {
        Show(amount);
    }
}

void AmountBox::FillIfEmpty() {
    if (Text().isEmpty()) {
        Show(0);
    }
}

// An empty text passes, since FillIfEmpty can still turn it into 0.
QString AmountBox::CheckFormat() const {
    const bool readable = Text().isEmpty() || common::TryToInt(Text());
    return readable ? QString() : widgets::MakeFieldErrorText(Spec().label, widgets::kBadFormat);
}

// A caret beside the amount, mostly a 0, would turn a typed 5 into 50.
void AmountBox::focusInEvent(QFocusEvent* event) {
    TRDXEdit::focusInEvent(event);
    enteredByClick_ = event->reason() == Qt::MouseFocusReason;
    // Someone who returns to the window in the middle of typing keeps the caret and can go on. An
    // amount not yet edited is selected afresh. Closing a popup, such as the context menu, also
    // leaves the selection as it is.
    const bool resumesTyping = event->reason() == Qt::ActiveWindowFocusReason && isModified();
    if (!resumesTyping && event->reason() != Qt::PopupFocusReason) {
        selectAll();
    }
}

void AmountBox::mousePressEvent(QMouseEvent* event) {
    // The base class puts the caret where the click fell, which undoes the selection made when the
    // focus came in, so it is made once more.
    TRDXEdit::mousePressEvent(event);
    if (enteredByClick_) {
        selectAll();
    }
}

void AmountBox::mouseMoveEvent(QMouseEvent* event) {
    if (!enteredByClick_) {  // A click that slips a little keeps the selection too.
        TRDXEdit::mouseMoveEvent(event);
    }
}

void AmountBox::mouseReleaseEvent(QMouseEvent* event) {
    TRDXEdit::mouseReleaseEvent(event);
    // From here on the box has the focus, and a further click places the caret as in an ordinary
    // field.
    enteredByClick_ = false;
}

// The rules are the grid's own background, showing between its cells.
RuledGrid::RuledGrid(QWidget* parent) : QWidget(parent) {
    Shade(*this, kRule);
    grid_->setSpacing(kRuleWidth);
    // The margin draws the outer frame, as the spacing draws the inner lines.
    grid_->setContentsMargins(kRuleWidth, kRuleWidth, kRuleWidth, kRuleWidth);
}

QLabel* RuledGrid::AddHeading(const Cell& cell, const QString& text) {
    QLabel* label = AddLabel(cell, text, kHeadingShade);
    label->setAlignment(Qt::AlignCenter);
    widgets::SetTextColor(*label, widgets::kNavy);
    return label;
}

QLabel* RuledGrid::AddCaption(const Cell& cell, const QString& text) {
    return AddLabel(cell, text, kCaptionShade);
}

QLabel* RuledGrid::AddValue(const Cell& cell, const QString& name) {
    QLabel* label = AddLabel(cell, {}, kWhite);
    label->setObjectName(name);
    return label;
}

void RuledGrid::AddBlank(const Cell& cell) {
    Place(cell, new QWidget(this), kUnusedShade);
}

AmountBox* RuledGrid::AddBox(const Cell& cell, widgets::Field field, const QString& number,
                             const QString& mark) {
    QHBoxLayout& inside = AddCell(cell);
    // The text margins from AddCell are removed so that the side compartments reach the rules of
    // the cell.
    inside.setContentsMargins({});
    inside.setSpacing(0);
    auto* box = new AmountBox(std::move(field), inside.parentWidget());
    if (!number.isEmpty()) {
        inside.addWidget(SideLabel(number, kHeadingShade));
    }
    if (!mark.isEmpty()) {
        inside.addWidget(SideLabel(mark, kCaptionShade));
    }
    inside.addWidget(box, 1);
    return box;
}

QHBoxLayout& RuledGrid::AddCell(const Cell& cell) {
    auto* holder = new QWidget(this);
    Place(cell, holder, kWhite);
    auto* inside = new QHBoxLayout(holder);
    inside->setContentsMargins(kTextMargins);
    return *inside;
}

// Shares count from column 0, and {1, 0, 0, 0, 0} gives all the spare width to the first column.
void RuledGrid::SetWidths(const std::vector<int>& shares) {
    for (size_t column = 0; column < shares.size(); ++column) {
        grid_->setColumnStretch(static_cast<int>(column), shares[column]);
    }
}

QLabel* RuledGrid::AddLabel(const Cell& cell, const QString& text, const QColor& background) {
    // The label has no parent yet; Place adds it to the layout, which makes it a child of the
    // grid.
    QLabel* label = widgets::PlainLabel(text);
    label->setWordWrap(true);
    label->setContentsMargins(kTextMargins);
    Place(cell, label, background);
    return label;
}

void RuledGrid::Place(const Cell& cell, QWidget* widget, const QColor& background) {
    grid_->addWidget(widget, cell.row, cell.column, cell.rows, cell.columns);
    // For a cell that spans several rows, only the first gets the least height from this call.
    grid_->setRowMinimumHeight(cell.row, kRowHeight);
    Shade(*widget, background);
}

}  // namespace declarations
