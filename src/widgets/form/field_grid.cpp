/*
 * Lays widgets out in rows of cells, each cell being two columns of a QGridLayout: an even one for
 * the caption and an odd, stretching one for the controls. Add and Place open a cell through
 * StartCell and fill it through Join, which can also put further widgets into the open cell. The
 * current row, the next free cell and the open cell are kept between calls, so the order of calls
 * decides the order on screen. AlignCaptions comes last, since it measures the captions collected
 * until then.
 */
#include "widgets/form/field_grid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <algorithm>

#include "widgets/look.h"

namespace widgets {
namespace {

constexpr int kColumnGap = 6;
constexpr int kRowGap = 4;
constexpr int kGapBeforeCaption = 8;
constexpr int kRowPadding = 6;

/// As tall as the tallest control that a cell holds, so that a row keeps its height while they are hidden.
int CellHeight(const QFont& font) {
    // These samples are never shown; they only give size hints, so the height follows the style in
    // use.
    QLineEdit edit;
    QComboBox list;
    edit.setFont(font);
    list.setFont(font);
    return std::max(
        {QFontMetrics(font).height() + kRowPadding, edit.sizeHint().height(), list.sizeHint().height()});
}

}  // namespace

TRDXCaption::TRDXCaption(const QString& caption, QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetCaption(caption);
}

void TRDXCaption::SetCaption(const QString& caption) {
    const bool marked = caption.startsWith(u'*');
    // Only a marked caption is rich text, so only its remainder needs escaping: "*A<B" shows a red
    // star and then A<B. Any other caption shows its characters as they are.
    setTextFormat(marked ? Qt::RichText : Qt::PlainText);
    setText(marked ? "<font color='" + kAlertRed.name() + "'>*</font>" + caption.mid(1).toHtmlEscaped()
                   : caption);
}

void TRDXCaption::ReserveRoomFor(const QString& caption) {
    TRDXCaption other(caption);
    // The measured caption has no parent to inherit from, so without the same font and margins its
    // width would not match.
    other.setFont(font());
    other.setContentsMargins(contentsMargins());
    // The old minimum takes part, so the room never shrinks and several reserved captions leave
    // space for the widest.
    setMinimumWidth(std::max({minimumWidth(), sizeHint().width(), other.sizeHint().width()}));
}

FieldGrid::FieldGrid(int cellsPerRow, QWidget* parent)
    : QWidget(parent), layout_(new QGridLayout(this)), cellsPerRow_(cellsPerRow) {
    layout_->setContentsMargins({});
    layout_->setHorizontalSpacing(kColumnGap);
    layout_->setVerticalSpacing(kRowGap);
    for (int cell = 0; cell < cellsPerRow; ++cell) {
        // With two cells per row, columns 1 and 3 share the spare width, while 0 and 2 stay as
        // wide as their captions.
        layout_->setColumnStretch(2 * cell + 1, 1);
    }
}

void FieldGrid::Add(QWidget* widget, const QString& caption, int span) {
    StartCell(caption.isEmpty() ? nullptr : new TRDXCaption(caption, this), span, caption.isEmpty());
    Join(widget);
}

void FieldGrid::Join(QWidget* widget) {
    if (!cell_) {
        StartCell(nullptr, 1, false);
    }
    // Before the filler, which only gets the room that no text or list wants.
    const auto* label = qobject_cast<QLabel*>(widget);
    // Labels grow only if they wrap, and buttons, check boxes among them, never do; everything
    // else fills the cell.
    const bool grows = label ? label->wordWrap() : !qobject_cast<QAbstractButton*>(widget);
    // A list gives way to the text that follows it, as a county does to the address.
    if (const int last = cell_->count() - 2;
        grows && last >= 0 && dynamic_cast<TRDXCodeComboBox*>(cell_->itemAt(last)->widget())) {
        cell_->setStretch(last, 0);
    }
    cell_->insertWidget(cell_->count() - 1, widget, grows ? 1 : 0);
}

void FieldGrid::NewRow() {
    // A row that has no cell yet is kept, so repeated calls leave no empty rows.
    if (nextCell_ > 0) {
        ++row_;
        nextCell_ = 0;
    }
}

void FieldGrid::AlignCaptions(const std::vector<FieldGrid*>& grids) {
    for (const FieldGrid* grid : grids) {
        for (const auto& [column, caption] : grid->captions_) {
            for (FieldGrid* other : grids) {
                // Columns line up only between grids with equally many cells. Captions 60 and 90
                // wide in column 0 of two such grids give both a column of 90. The caption's
                // minimum width counts too, as ReserveRoomFor may have raised it.
                if (other->cellsPerRow_ == grid->cellsPerRow_) {
                    const int width = std::max({other->layout_->columnMinimumWidth(column),
                                                caption->sizeHint().width(), caption->minimumWidth()});
                    other->layout_->setColumnMinimumWidth(column, width);
                }
            }
        }
    }
}

void FieldGrid::Place(DataControl& control, bool carriesCaption, bool startsCell) {
    TRDXCaption* caption = nullptr;
    if (!carriesCaption && !control.Spec().caption.trimmed().isEmpty()) {
        caption = new TRDXCaption(control.Spec().caption, this);
        control.AddFollower(caption);
    }
    if (startsCell) {
        StartCell(caption, control.Spec().span, false);
    } else if (caption) {
        // In a cell already begun the caption column is taken, so the caption goes in line, just
        // before its control.
        Join(caption);
    }
    Join(&control.Widget());
}

void FieldGrid::HoldRowHeight() {
    // A widget, not a spacer: the layout drops the gap after a row of spacers alone.
    if (rowHeight_ == 0) {
        rowHeight_ = CellHeight(font());
    }
    auto* strut = new QWidget(this);
    strut->setFixedSize(0, rowHeight_);
    layout_->addWidget(strut, row_, 0);
}

void FieldGrid::StartCell(QWidget* caption, int span, bool overCaption) {
    // A span wider than the grid is cut to a full row; otherwise it would fit in no row at all.
    span = std::min(span, cellsPerRow_);
    // A cell is not split between rows: with three cells per row and two used, a span of 2 makes 4
    // and moves to the next row.
    if (nextCell_ + span > cellsPerRow_) {
        NewRow();
    }
    const int column = 2 * nextCell_;
    if (nextCell_ == 0) {
        HoldRowHeight();
    }
    if (caption) {
        caption->setContentsMargins(nextCell_ > 0 ? kGapBeforeCaption : 0, 0, 0, 0);
        layout_->addWidget(caption, row_, column);
        captions_.emplace_back(column, caption);
    }
    cell_ = new QHBoxLayout;
    cell_->setSpacing(kRowGap);
    cell_->addSpacerItem(new QSpacerItem(0, fontMetrics().height() + kRowPadding, QSizePolicy::Expanding,
                                         QSizePolicy::Minimum));
    const int first = overCaption ? column : column + 1;
    // For cell 1 with span 2, column is 2: beside a caption the controls take columns 3 to 5, and
    // with overCaption they take 2 to 5.
    layout_->addLayout(cell_, row_, first, 1, column + 2 * span - first);
    nextCell_ += span;
}

}  // namespace widgets
