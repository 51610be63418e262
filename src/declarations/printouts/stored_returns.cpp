/*
 * Reads a business's returns, schedules and adjustment rows through ListQuery, in the order in
 * which they are printed. The adjustment rows are also grouped into one sheet per year, with a
 * rate and a tax worked out for the year of the work period.
 */
#include "declarations/printouts/stored_returns.h"

#include "common/work_period.h"
#include "declarations/adjustment_entry.h"
#include "declarations/schedule.h"
#include "declarations/tax_return.h"

namespace declarations {

rules::FormKind StoredFormOf(const QString& ban) {
    const ListRows rows = ListQuery(kReturnTable, ban).OrderedBy("DATA_TP");
    return rows.empty() ? rules::FormKind::Other : rules::FormKindOf(rows.front().Text("DATA_TP"));
}

ListRows LoadDeclarationsToPrint(const QString& ban, rules::FormKind form) {
    return ListQuery(kReturnTable, ban)
        .Where("DATA_TP = ?", {rules::DataTpOf(form)})
        .OrderedBy("DATA_YYMM_X5, FLG_TMS DESC");
}

ListRows LoadSchedulesToPrint(const QString& ban) {
    return ListQuery(kScheduleTable, ban).OrderedBy("FLG_TMS");
}

std::vector<AdjustmentYear> LoadAdjustmentYears(const QString& ban, rules::AdjustmentMethod method) {
    std::vector<AdjustmentYear> years;
    rules::AdjustmentAmounts sums;
    for (ListRow& month : ListQuery(kAdjustmentTable, ban)
                              .Where("DCRD_MK = ?", {rules::CodeOf(method)})
                              .OrderedBy("DATA_YR, DATA_MM")) {
        const QString year = month.Text("DATA_YR");
        // Rows come sorted by year, so a new sheet starts when the year changes. The inner back()
        // is valid because each pass ends by adding a month to the last sheet.
        if (years.empty() || years.back().months.back().Text("DATA_YR") != year) {
            years.emplace_back();
        }
        for (const rules::AdjustmentColumn& column : rules::AdjustmentColumns(method)) {
            // The sums are not reset between years, so they run on from the earliest stored month.
            sums.*column.amount += month.Int(column.name);
        }
        // The first three characters are the year: "11304" gives "113". Each month of that year
        // overwrites the result, so its last month stands.
        if (year == common::gWorkPeriod.left(3)) {
            const rules::TAdjuTax soFar = rules::CalcAdjuTax(method, sums);
            years.back().NoCreditRate = soFar.NoCreditRate;
            years.back().AdjTax = soFar.AdjTax;
        }
        years.back().months.push_back(std::move(month));
    }
    return years;
}

}  // namespace declarations
