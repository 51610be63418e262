#pragma once

#include <QTableView>
#include <functional>

#include "platform/sql_row.h"

namespace annex {

/// A read-only table of rows held in memory, of which one is current.
class RowTable : public QTableView {
public:
    struct Column {
        QString name;
        QString title;
        /// Right-aligned, with thousands separators.
        bool isNumber = false;
    };

    explicit RowTable(std::vector<Column> columns);

    /// Replaces the rows and keeps the current position, as far as there are rows.
    void SetRows(platform::SqlRows rows);
    const platform::SqlRows& Rows() const;
    std::optional<platform::SqlRow> CurrentRow() const;

    /// Runs, guarded, when another row has become current, and after `SetRows`.
    std::function<void()> onCurrentChanged;

private:
    class Model;

    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void Announce() const;

    Model* model_;
};

}  // namespace annex
