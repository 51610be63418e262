#include "declarations/printouts/stored_returns.h"

#include "common/work_period.h"

namespace declarations {

ListRows LoadDeclarationsToPrint(const QString& ban) {
    ListRows rows = ListQuery("QAVDB1_TAX_RTN", ban).OrderedBy("DATA_TP, DATA_YYMM_X5, FLG_TMS DESC");
    const QString form = rows.empty() ? QString() : rows.front().Text("DATA_TP");
    std::erase_if(rows, [&](const ListRow& row) { return row.Text("DATA_TP") != form; });
    return rows;
}

ListRows LoadSchedulesToPrint(const QString& ban) {
    return ListQuery("QAVDB1_DEDUCT", ban).OrderedBy("FLG_TMS");
}

std::vector<AdjustmentYear> LoadAdjustmentYears(const QString& ban, rules::AdjustmentMethod method) {
    std::vector<AdjustmentYear> years;
    rules::AdjustmentAmounts sums;
    for (ListRow& month : ListQuery("QAVDB1_ADJU_TAX", ban)
                              .Where("DCRD_MK = ?", {rules::CodeOf(method)})
                              .OrderedBy("DATA_YR, DATA_MM")) {
        const QString year = month.Text("DATA_YR");
        if (years.empty() || years.back().months.back().Text("DATA_YR") != year) {
            years.emplace_back();
        }
        for (const rules::AdjustmentColumn& column : rules::AdjustmentColumns(method)) {
            sums.*column.amount += month.Int(column.name);
        }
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
