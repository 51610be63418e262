#include "annex/ui/row_table.h"

#include <QHeaderView>

#include "common/amounts.h"
#include "widgets/guard.h"

namespace annex {

class RowTable::Model : public QAbstractTableModel {
public:
    Model(std::vector<Column> columns, QObject* parent)
        : QAbstractTableModel(parent), columns_(std::move(columns)) {}

    const platform::SqlRows& Rows() const { return rows_; }

    void SetRows(platform::SqlRows rows) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }

    int rowCount(const QModelIndex&) const override { return static_cast<int>(rows_.size()); }
    int columnCount(const QModelIndex&) const override { return static_cast<int>(columns_.size()); }

    QVariant data(const QModelIndex& index, int role) const override {
        const Column& column = columns_[index.column()];
        if (role == Qt::TextAlignmentRole) {
            return (Qt::AlignVCenter | (column.isNumber ? Qt::AlignRight : Qt::AlignLeft)).toInt();
        }
        if (role != Qt::DisplayRole) {
            return {};
        }
        const platform::SqlValue& value = rows_[index.row()].Value(column.name);
        return column.isNumber ? common::FormatAmount(value.Int()) : value.Text();
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        return orientation == Qt::Horizontal && role == Qt::DisplayRole ? columns_[section].title
                                                                        : QVariant();
    }

private:
    std::vector<Column> columns_;
    platform::SqlRows rows_;
};

RowTable::RowTable(std::vector<Column> columns) : model_(new Model(std::move(columns), this)) {
    QTableView::setModel(model_);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setHorizontalScrollMode(ScrollPerPixel);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
}

void RowTable::SetRows(platform::SqlRows rows) {
    const int position = std::min(std::max(currentIndex().row(), 0), static_cast<int>(rows.size()) - 1);
    model_->SetRows(std::move(rows));
    resizeColumnsToContents();
    for (int column = 0; column < horizontalHeader()->count(); ++column) {
        setColumnWidth(column, columnWidth(column) + fontMetrics().horizontalAdvance("0"));
    }
    if (position >= 0) {
        setCurrentIndex(model_->index(position, 0));
    } else {
        Announce();
    }
}

const platform::SqlRows& RowTable::Rows() const {
    return model_->Rows();
}

std::optional<platform::SqlRow> RowTable::CurrentRow() const {
    return currentIndex().isValid() ? std::optional(Rows().at(currentIndex().row())) : std::nullopt;
}

void RowTable::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (current.row() != previous.row()) {
        Announce();
    }
}

void RowTable::Announce() const {
    if (onCurrentChanged) {
        widgets::RunGuarded(onCurrentChanged);
    }
}

}  // namespace annex
