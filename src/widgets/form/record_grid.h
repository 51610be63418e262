#pragma once

#include <QTableView>
#include <functional>
#include <vector>

#include "platform/sql_row.h"

namespace widgets {

class TRDXKernel;

/// One column of the grid. Numbers are right-aligned, with thousands separators.
struct GridColumn {
    QString column;  ///< may be empty when `text` or `checked` gives the content
    QString title;   ///< by default the label of the column's control
    int width = 0;   ///< in digits; by default from the column's size
    /// A calculated text in place of the column's own.
    std::function<QString(const platform::SqlRow&)> text;
    /// These two make it a column of check boxes, toggled by a click or the space bar.
    std::function<bool(const platform::SqlRow&)> checked;
    std::function<void(const platform::SqlRow&)> toggle;
};

/// The kernel's rows as a read-only table whose selection is the current row. Only visible rows are ever
/// read.
class RecordGrid : public QTableView {
public:
    RecordGrid(TRDXKernel& kernel, std::vector<GridColumn> columns, QWidget* parent);

    /// Draws the rows again after something that a calculated or check column shows has changed.
    void Repaint() { viewport()->update(); }

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class Model;

    void FollowKernel();
    void SizeColumns();
    void Toggle(int row, int column);

    TRDXKernel& kernel_;
    Model* model_;
    bool following_ = false;
    bool sized_ = false;
};

}  // namespace widgets
