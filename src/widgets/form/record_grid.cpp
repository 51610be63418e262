/*
 * Shows the kernel's rows as a table and keeps its current row and the kernel's record number in
 * step. Changes in the kernel arrive in FollowKernel, which lets the model reset itself and then
 * moves the selection; moves by the user arrive in currentChanged, which calls SetRecNo. The flag
 * following_ keeps the first path from setting off the second. Cells are read from the kernel only
 * when the view asks for them, and a click or the space bar runs a column's toggle.
 */
#include "widgets/form/record_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

#include "widgets/dialog.h"
#include "widgets/form/kernel.h"
#include "widgets/form/text_controls.h"
#include "widgets/guard.h"

namespace widgets {
namespace {

constexpr int kRowPadding = 3;
constexpr int kCellPadding = 20;
constexpr int kFewestRows = 3;
constexpr int kAmountDigits = 13;
/// A column of more characters than this holds names or addresses, whose characters are twice as wide.
constexpr int kLongestCode = 16;
constexpr int kWidestText = 34;

}  // namespace

// The row count is a copy taken in Follow, so it changes only within a model reset, as Qt demands;
// the cell contents are read live from the kernel.
class RecordGrid::Model : public QAbstractTableModel {
public:
    Model(TRDXKernel& kernel, std::vector<GridColumn> columns, QObject* parent)
        : QAbstractTableModel(parent), kernel_(kernel), columns_(std::move(columns)) {
        for (GridColumn& column : columns_) {
            column.column = column.column.toUpper();
            // The upper-case name is also the one used to find the control, whose label serves as
            // the title when none is given.
            if (const DataControl* control = kernel.FindControl(column.column);
                control && column.title.isEmpty()) {
                column.title = control->Spec().label;
            }
        }
    }

    const std::vector<GridColumn>& Columns() const { return columns_; }

    // Null for a column whose text is computed and while the kernel is inactive; such a column
    // counts as no number and is aligned left.
    const platform::SqlColumn* Stored(const GridColumn& column) const {
        return kernel_.Active() && !column.text ? kernel_.Rows().Column(column.column) : nullptr;
    }

    bool IsNumber(const GridColumn& column) const {
        const platform::SqlColumn* stored = Stored(column);
        return stored && (stored->type == platform::SqlColumn::Type::Integer ||
                          stored->type == platform::SqlColumn::Type::Real);
    }

    /// Starts over when the kernel's rows are no longer those that the view knows.
    void Follow() {
        // An inactive kernel counts as version -1, which is also the starting value, so nothing is
        // reset before the first activation.
        const int version = kernel_.Active() ? kernel_.Rows().Version() : -1;
        if (version != version_) {
            beginResetModel();
            version_ = version;
            count_ = kernel_.RecordCount();
            // New rows get another chance to be read after an earlier failure.
            unreadable_ = false;
            endResetModel();
        }
    }

    // The rows of a table have no children, so a valid parent has to give 0.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : count_; }
    int columnCount(const QModelIndex&) const override { return static_cast<int>(columns_.size()); }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        return orientation == Qt::Horizontal && role == Qt::DisplayRole ? columns_[section].title
                                                                        : QVariant();
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const GridColumn& column = columns_[index.column()];
        if (role == Qt::TextAlignmentRole) {
            return static_cast<int>((IsNumber(column) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        // A checked column answers only for the check state and so shows no text. After a failed
        // read all cells stay empty until Follow resets the model.
        if (unreadable_ || !kernel_.Active() ||
            role != (column.checked ? Qt::CheckStateRole : Qt::DisplayRole)) {
            return {};
        }
        try {
            const platform::SqlRow* row = kernel_.Rows().At(index.row());
            return row ? Content(column, *row) : QVariant();
        } catch (const std::exception& error) {
            // This runs while painting, where no box may open; and one report is enough.
            unreadable_ = true;
            // Queued, the report opens once painting is over. The text is copied because the
            // exception is gone by then, and parent() is the grid: if that is destroyed first, Qt
            // drops the call.
            QMetaObject::invokeMethod(
                parent(), [text = platform::MessageOf(error)] { ReportException(platform::Error(text)); },
                Qt::QueuedConnection);
            return {};
        }
    }

private:
    QVariant Content(const GridColumn& column, const platform::SqlRow& row) const {
        if (column.checked) {
            return column.checked(row) ? Qt::Checked : Qt::Unchecked;
        }
        if (column.text) {
            return column.text(row);
        }
        const QString text = row.Text(column.column);
        // Only numbers without a decimal point get thousands marks; others appear as the row gives
        // them.
        return IsNumber(column) && !text.contains(u'.') ? WithThousands(text) : text;
    }

    TRDXKernel& kernel_;
    std::vector<GridColumn> columns_;
    int version_ = -1;
    int count_ = 0;
    // Mutable because data() is const and yet has to remember the failure.
    mutable bool unreadable_ = false;
};

RecordGrid::RecordGrid(TRDXKernel& kernel, std::vector<GridColumn> columns, QWidget* parent)
    : QTableView(parent), kernel_(kernel), model_(new Model(kernel, std::move(columns), this)) {
    setModel(model_);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    // Tab leaves the grid for the next widget instead of walking through the cells.
    setTabKeyNavigation(false);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setHorizontalScrollMode(ScrollPerPixel);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const int rowHeight = fontMetrics().height() + kRowPadding;
    verticalHeader()->setMinimumSectionSize(rowHeight);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    setMinimumHeight((kFewestRows + 2) * rowHeight);

    connect(this, &QTableView::clicked, this,
            [this](const QModelIndex& cell) { Toggle(cell.row(), cell.column()); });
    // A click on the current row of a cleared screen shows that row again.
    connect(this, &QTableView::pressed, this, [this](const QModelIndex& cell) {
        if (kernel_.InClear()) {
            RunGuarded([&] { kernel_.SetRecNo(cell.row()); });
        }
    });
    kernel.Observe(this, [this] { FollowKernel(); });
}

void RecordGrid::FollowKernel() {
    const QScopedValueRollback following(following_, true);
    // A model reset can move the scroll bars, so their positions are noted before Follow.
    const int top = verticalScrollBar()->value();
    const int left = horizontalScrollBar()->value();
    const int column = std::max(currentIndex().column(), 0);
    model_->Follow();
    // Columns are sized once, when the kernel is first active: types and sizes are unknown before
    // that, and later widths set by the user are kept.
    if (kernel_.Active() && !std::exchange(sized_, true)) {
        SizeColumns();
    }
    // A record number outside the rows gives an invalid index, which leaves the grid without a
    // current cell.
    const QModelIndex current = model_->index(kernel_.RecNo(), column);
    if (current != currentIndex()) {
        // The scroll bars must learn their new range first, or the old position would be cut to
        // the range left by the reset. The horizontal position is restored last because scrollTo
        // may shift it.
        updateGeometries();
        verticalScrollBar()->setValue(top);
        setCurrentIndex(current);
        scrollTo(current);
        horizontalScrollBar()->setValue(left);
    }
}

void RecordGrid::SizeColumns() {
    int section = 0;
    for (const GridColumn& column : model_->Columns()) {
        // A width given for the column wins. Otherwise a text of size 10 gets 10 digits, one of
        // size 40 gets 20, and one of size 100 is cut from 50 to 34; a number of size 18 gets 13.
        // With neither a width nor a stored column the title alone decides.
        int digits = column.width;
        if (const platform::SqlColumn* stored = model_->Stored(column); stored && digits == 0) {
            const int textDigits =
                stored->size > kLongestCode ? std::min(stored->size / 2, kWidestText) : stored->size;
            digits = model_->IsNumber(column) ? std::min(stored->size, kAmountDigits) : textDigits;
        }
        const int content = fontMetrics().horizontalAdvance(QString(digits, u'0'));
        setColumnWidth(section++,
                       std::max(content, fontMetrics().horizontalAdvance(column.title)) + kCellPadding);
    }
    // In a stretched column a number would stand far from its title.
    horizontalHeader()->setStretchLastSection(!model_->IsNumber(model_->Columns().back()));
}

void RecordGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // A reset makes the current index invalid, and a move within the row keeps the record; neither
    // may reach the kernel. When the kernel refuses the move, SetRecNo resets the state so that
    // the selection can go back.
    if (!following_ && current.isValid() && current.row() != kernel_.RecNo()) {
        RunGuarded([&] { kernel_.SetRecNo(current.row()); });
    }
}

void RecordGrid::keyPressEvent(QKeyEvent* event) {
    // Space is a printable character too, so it must be dealt with before the printable test
    // below. It runs the toggle of each column that has one, on the current row.
    if (event->key() == Qt::Key_Space) {
        for (int column = 0; column < model_->columnCount({}); ++column) {
            Toggle(currentIndex().row(), column);
        }
    } else if (IsEnterKey(*event)) {
        RunGuarded([this] { kernel_.FocusFirst(); });
    } else if (!event->text().isEmpty() && event->text().front().isPrint()) {
        event->ignore();  // Qt would search for the letter, reading every row.
    } else {
        QTableView::keyPressEvent(event);
    }
}

// Aims at the leftmost visible column of the current row, so that the view scrolls down to the row
// without moving sideways. columnAt gives -1 when there is no column there, hence the lower limit
// of 0.
void RecordGrid::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    // The window gets its final size only after it is shown.
    QMetaObject::invokeMethod(
        this, [this] { scrollTo(currentIndex().siblingAtColumn(std::max(columnAt(0), 0))); },
        Qt::QueuedConnection);
}

void RecordGrid::Toggle(int row, int column) {
    const auto& toggle = model_->Columns()[column].toggle;
    RunGuarded([&] {
        // Without a current cell the row is -1, for which At gives no row, so the space bar then
        // does nothing.
        if (const platform::SqlRow* stored = toggle && kernel_.Active() ? kernel_.Rows().At(row) : nullptr) {
            // The toggle gets a copy of the row, which stays valid even if it makes the kernel
            // read its rows anew.
            toggle(platform::SqlRow(*stored));
            Repaint();
        }
    });
}

}  // namespace widgets
