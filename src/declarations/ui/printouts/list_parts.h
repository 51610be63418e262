#pragma once

#include "declarations/printouts/list_rows.h"
#include "reports/list_report.h"

// The columns and heading parts from which all printed lists are put together.

namespace declarations {

using RowList = reports::ListReport<ListRow>;

inline constexpr reports::Style kListText{10};
inline constexpr reports::Style kListCaption{9, Qt::AlignCenter};

/// A column of the table as it is stored: centred like a code, or left-aligned like a name.
RowList::Column CodeColumn(const QString& caption, double width, const char* column);
RowList::Column NameColumn(const QString& caption, double width, const char* column);
/// With thousands separators; empty when there is none.
RowList::Column AmountColumn(const QString& caption, double width, const char* column);
/// A period as YYY/MM, a date as YYY/MM/DD.
RowList::Column DateColumn(const QString& caption, double width, const char* column);
RowList::Column NumberColumn(const QString& caption, double width);

/// The track and number of a row that has INVO_TRACK and INVO_NO.
QString InvoiceNumber(const ListRow& row);

/// Appends columns that stand under a common caption.
void AddGroup(RowList& list, const QString& group, std::vector<RowList::Column> columns);
/// Appends columns as one more line of each entry.
void AddLine(RowList& list, std::vector<RowList::Column> columns);

/// A grid with the list's columns, for the sums below them.
reports::Grid SumGrid(reports::Page& page, const QRectF& area, const RowList::Sheet& sheet, int rows = 1);

/// What stands before the print date of a list.
inline constexpr char kPrintDateCaption[] = "列印日期：";

/// The title with the report's code at its left, and page number and print date at its right.
void DrawListTitle(reports::Page& page, const QRectF& area, const QString& title, const QString& code,
                   const RowList::Sheet& sheet, const QString& dateCaption = kPrintDateCaption);

/// The ruled block of an official list that names the business, its numbers with one box for each digit.
void DrawBusinessBlock(reports::Page& page, const QRectF& area, const platform::SqlRow& business,
                       const QString& nameCaption = "營業人名稱");

}  // namespace declarations
