#pragma once

#include "declarations/schedule.h"
#include "rules/declaration/apportionment_cells.h"

// Schedule 1: the input tax by kind of voucher (lines) and by what was bought for (columns). A line has the
// number of the box of form 403 that it apportions.
namespace declarations {

/// The schedule's result, box 51 of form 403.
inline constexpr char kCreditableTaxCell[] = "PT_CRD_PURCHS";

/// The lines that are typed, and the totals of expenses and of fixed assets.
inline constexpr std::array kVoucherLines = {29, 31, 33, 35, 37, 39, 79, 81, 41, 43};
inline constexpr std::array kTotalLines = {45, 47};

/// The names of all its cells.
QStringList ApportionmentCells();

/// The total line that a voucher line counts towards.
int TotalLineOf(int line);

/// What the cell of a total line should hold.
int64_t SumDeduColumn(const ScheduleCells& cells, int totalLine, rules::TaxUse use);

/// The three formulas across a voucher line, in the order in which they are told.
Formulas LineFormulas(const ScheduleCells& cells, int line, int64_t ratio);
/// The formula down a column.
Formula TotalFormula(const ScheduleCells& cells, int totalLine, rules::TaxUse use);
Formula CreditableTaxFormula(const ScheduleCells& cells);

/// The schedule that follows from the business's purchase, used-vehicle and auction vouchers, by the use that
/// each is marked with. The cells of schedule 2 are 0.
ScheduleCells ImportApportionment(const QString& ban, int64_t ratio);

}  // namespace declarations
