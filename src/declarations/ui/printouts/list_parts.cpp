/*
 * Supplies the building blocks of the printed lists: column makers that pair a caption with a
 * function fetching the cell text, helpers that append columns in groups or lines, and the drawing
 * of titles, sum grids and the business block. The column functions run later, once for a row's
 * cell, so they hold what they need themselves. Column order matters, as the sums address columns
 * by their index.
 */
#include "declarations/ui/printouts/list_parts.h"

#include "common/amounts.h"
#include "common/identity.h"
#include "common/period.h"

namespace declarations {

// The lambda keeps the pointer and not a copy of the name, so `column` must outlive the list.
// String literals do.
RowList::Column CodeColumn(const QString& caption, double width, const char* column) {
    return {{caption, width}, [column](const ListRow& row) { return row.Text(column).trimmed(); }};
}

RowList::Column NameColumn(const QString& caption, double width, const char* column) {
    // Borrows the text function of a code column, so both trim alike and differ only in alignment.
    return {{caption, width, Qt::AlignLeft}, CodeColumn(caption, width, column).text};
}

RowList::Column AmountColumn(const QString& caption, double width, const char* column) {
    return {{caption, width, Qt::AlignRight}, [column](const ListRow& row) {
                // A null amount leaves the cell empty, while a stored zero is still formatted as a
                // number.
                return row.IsNull(column) ? QString() : common::FormatAmount(row.Int(column));
            }};
}

RowList::Column DateColumn(const QString& caption, double width, const char* column) {
    return {{caption, width}, [column](const ListRow& row) {
                QString date = row.Text(column).trimmed();
                if (date.size() == common::kRocDateLength) {
                    // The later slash goes in first, so that it does not shift the earlier place:
                    // 1120305 becomes 11203/05, then 112/03/05.
                    return date.insert(5, '/').insert(3, '/');
                }
                // Five digits such as 11203 give 112/03. Text of any other length prints as an
                // empty cell.
                return date.size() == common::kPeriodLength ? date.insert(3, '/') : QString();
            }};
}

RowList::Column NumberColumn(const QString& caption, double width) {
    return {{caption, width}, [](const ListRow& row) { return QString::number(row.number); }};
}

QString InvoiceNumber(const ListRow& row) {
    return row.Text("INVO_TRACK").trimmed() + row.Text("INVO_NO").trimmed();
}

void AddGroup(RowList& list, const QString& group, std::vector<RowList::Column> columns) {
    for (RowList::Column& column : columns) {
        column.head.group = group;
        list.columns.push_back(std::move(column));
    }
}

void AddLine(RowList& list, std::vector<RowList::Column> columns) {
    const int line = list.columns.empty() ? 0 : list.columns.back().head.line + 1;
    for (RowList::Column& column : columns) {
        column.head.line = line;
        list.columns.push_back(std::move(column));
    }
}

// Takes the widths from the list itself, so that column n of the sums stands under column n of the
// table. The outline is already drawn when the caller fills in the cells.
reports::Grid SumGrid(reports::Page& page, const QRectF& area, const RowList::Sheet& sheet, int rows) {
    std::vector<double> widths;
    for (const RowList::Column& column : sheet.columns) {
        widths.push_back(column.head.width);
    }
    const reports::Grid grid(page, area, widths, rows);
    grid.Outline();
    return grid;
}

void DrawListTitle(reports::Page& page, const QRectF& area, const QString& title, const QString& code,
                   const RowList::Sheet& sheet, const QString& dateCaption) {
    const reports::Grid grid(page, area, {48, 181, 48}, 2);
    grid.Text({0, 0}, code, kListText);
    // The title spans both rows, between the code on the left and the page number above the print
    // date on the right.
    grid.Text({0, 1, 2}, title, reports::Style{16}.Centred());
    grid.Text({0, 2}, QString("頁次：%1").arg(sheet.number), kListText);
    grid.Text({1, 2}, dateCaption + common::GetRocTodayText(), kListText);
}

void DrawBusinessBlock(reports::Page& page, const QRectF& area, const platform::SqlRow& business,
                       const QString& nameCaption) {
    constexpr int kLosnLength = 9;
    // The widths add up to 277, the same total as in DrawListTitle.
    const reports::Grid grid(page, area, {22, 48, 32, 99, 22, 54});
    grid.Cell({0, 0}, "統一編號", kListText.Centred());
    reports::CharacterBoxes(page, grid.At({0, 1}), business.Text("BAN"), common::kBanLength, kListText);
    grid.Cell({0, 2}, nameCaption, kListText.Centred());
    grid.Cell({0, 3}, business.Text("BAN_NM_X30"), kListText);
    grid.Cell({0, 4}, "稅籍編號", kListText.Centred());
    reports::CharacterBoxes(page, grid.At({0, 5}), business.Text("VAT_LOSN_X9"), kLosnLength, kListText);
    grid.Outline();
}

}  // namespace declarations
