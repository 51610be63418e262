/*
 * Builds and fills the controls shared by the payment form and the institution picker, and moves
 * the focus between them. New controls have no parent yet; the layout they are placed in gives
 * them one.
 */
#include "upload/ui/payment/controls.h"

#include <QHeaderView>

#include "widgets/dialog.h"

namespace upload {

widgets::TRDXCodeComboBox* NewCodeBox(const QString& name, int length,
                                      std::vector<widgets::CodeEntry> codes) {
    return new widgets::TRDXCodeComboBox({.name = name,
                                          .maxLength = length,
                                          .filter = widgets::kCapitalsAndDigits,
                                          .codes = std::move(codes)});
}

QString ChosenCode(const widgets::TRDXCodeComboBox& box) {
    return box.IDPass() ? box.Text() : QString();
}

QTableWidget* NewRowGrid(const QString& name, const QStringList& headers) {
    auto* grid = widgets::Named<QTableWidget>(name, 0, static_cast<int>(headers.size()));
    grid->setHorizontalHeaderLabels(headers);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Tab leaves the grid for the next control instead of walking through its cells.
    grid->setTabKeyNavigation(false);
    return grid;
}

void FillGrid(QTableWidget& grid, const QList<QStringList>& rows) {
    constexpr int kColumnPadding = 8;
    // Removes the old rows with their items, so nothing from a longer or wider earlier list
    // remains.
    grid.setRowCount(0);
    grid.setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < rows[row].size(); ++column) {
            grid.setItem(row, column, new QTableWidgetItem(rows[row][column]));
        }
    }
    // The last column is skipped because it stretches: of four columns, the first three are fitted
    // to their contents.
    for (int column = 0; column + 1 < grid.columnCount(); ++column) {
        grid.resizeColumnToContents(column);
        grid.setColumnWidth(column, grid.columnWidth(column) + kColumnPadding);
    }
    // With no rows there is no such cell, and currentRow stays at -1, which callers can test for.
    grid.setCurrentCell(0, 0);
}

bool FocusNextOf(const QList<QWidget*>& chain) {
    bool passed = false;
    for (QWidget* control : chain) {
        // Tested before `passed` is updated, so the control that has the focus is never its own
        // successor. With the focus in the first of three and the second disabled, the third gets
        // it.
        if (passed && control->isEnabled() && control->isVisible()) {
            control->setFocus(Qt::TabFocusReason);
            return true;
        }
        const QWidget* focus = control->window()->focusWidget();
        // The focus may sit on a child, such as a radio button within its group, so ancestors
        // count as well.
        passed = passed || control == focus || control->isAncestorOf(focus);
    }
    return false;
}

}  // namespace upload
