/*
 * Reads and changes stored rows through the one connection that PeriodDatabase returns. Two free
 * functions look up a return or add up adjustments, while AdjustmentRows fixes its key once in the
 * constructor and reuses it in each count, update and delete. Its methods pass only their own
 * condition and values; Count and Execute append the shared selection, and WithKey the matching
 * key values.
 */
#include "rules/declaration/stored_returns.h"

#include "common/period.h"
#include "common/text.h"
#include "database/data_module.h"
#include "platform/clock.h"

namespace rules {
namespace {

// Has to stay the last part of a statement, with its placeholders in the order of `key_`, since
// the values are bound by position.
constexpr auto kSelection = " BAN = ? AND DCRD_MK = ? AND DATA_YR IN (?, ?)";

platform::SqlConnection& PeriodDatabase() {
    return database::dmQAV().dbQavWin;
}

// Pads so that years match and sort as text: 99 becomes "099", which sorts before "100", while
// "99" would not.
QString YearText(int64_t year) {
    constexpr int kYearDigits = 3;
    return common::PadLeft(QString::number(year), kYearDigits, "0");
}

}  // namespace

Columns LoadDeclarationColumns(const platform::SqlRow& row) {
    return LoadColumns([&row](const QString& column) { return row.Int(column); });
}

QString GetMissingTotalPaidMk(const QString& ban, FormKind kind, const QString& paidMark, PaidMode mode) {
    if (mode == PaidMode::Single) {
        return {};
    }
    // Consolidated with the mark "1" makes both sides true, so "2" is looked for; Separate with
    // "1" looks for "1".
    const bool wantsConsolidated = (mode == PaidMode::Consolidated) != (paidMark == "1");
    const QString wanted = wantsConsolidated ? "1" : "2";
    const platform::SqlRow key{{"BAN", ban},
                               {"DATA_TP", DataTpOf(kind)},
                               {"TOTAL_PAID_MK", wanted},
                               {"FLG_TMS", wantsConsolidated ? 5 : 1}};
    return PeriodDatabase().Find("QAVDB1_TAX_RTN", key) ? QString() : wanted;
}

TAdjuTax LoadAdjuTax(const QString& ban, AdjustmentMethod method) {
    AdjustmentAmounts sums;
    // Takes the rows of all years, unlike AdjustmentRows, and totals them before CalcAdjuTax runs
    // once on the sums.
    for (const platform::SqlRow& row : PeriodDatabase().Query(
             "SELECT * FROM QAVDB1_ADJU_TAX WHERE BAN = ? AND DCRD_MK = ?", {ban, CodeOf(method)})) {
        for (const AdjustmentColumn& column : AdjustmentColumns(method)) {
            sums.*column.amount += row.Int(column.name);
        }
    }
    return CalcAdjuTax(method, sums);
}

AdjustmentRows::AdjustmentRows(const QString& ban, AdjustmentMethod method, const QString& year) {
    const int64_t last =
        common::TryToInt(year).value_or(platform::Now().date().year() - common::kRocYearOffset);
    // The year "113" selects 113 and 112.
    key_ = {ban, CodeOf(method), YearText(last), YearText(last - 1)};
}

bool AdjustmentRows::HasAdjuTaxOtherBeginDate(const QString& beginDate) const {
    // IS DISTINCT FROM also counts rows whose date is NULL, which `<>` would pass over.
    return Count("BEGIN_DATE IS DISTINCT FROM ?", {beginDate}) > 0;
}

void AdjustmentRows::UpdateAdjuTaxBeginDate(const QString& beginDate) const {
    Execute("UPDATE QAVDB1_ADJU_TAX SET BEGIN_DATE = ? WHERE", {beginDate});
}

bool AdjustmentRows::HasAdjuTaxBeforeBegin(const QString& beginPeriod) const {
    return Count("DATA_YR || DATA_MM < ?", {beginPeriod}) > 1;
}

void AdjustmentRows::DeleteAdjuTaxBeforeBegin(const QString& beginPeriod) const {
    Execute("DELETE FROM QAVDB1_ADJU_TAX WHERE DATA_YR || DATA_MM < ? AND", {beginPeriod});
}

bool AdjustmentRows::HasAdjuTaxOtherBegin(const QString& beginPeriod) const {
    return Count("DATA_YR || DATA_MM >= ? AND DATA_BG_YR || DATA_BG_MM IS DISTINCT FROM ?",
                 {beginPeriod, beginPeriod}) > 1;
}

void AdjustmentRows::UpdateAdjuTaxBeginPeriod(const QString& beginYear, const QString& beginMonth) const {
    Execute("UPDATE QAVDB1_ADJU_TAX SET DATA_BG_YR = ?, DATA_BG_MM = ? WHERE", {beginYear, beginMonth});
}

int64_t AdjustmentRows::Count(const QString& condition, Values values) const {
    // The condition gets no parentheses, so an OR at its top level would reach beyond the selected
    // rows.
    const QString sql = "SELECT COUNT(*) FROM QAVDB1_ADJU_TAX WHERE " + condition + " AND" + kSelection;
    return PeriodDatabase().Scalar(sql, WithKey(std::move(values))).Int();
}

void AdjustmentRows::Execute(const QString& statement, Values values) const {
    PeriodDatabase().Execute(statement + kSelection, WithKey(std::move(values)));
}

AdjustmentRows::Values AdjustmentRows::WithKey(Values values) const {
    values.insert(values.end(), key_.begin(), key_.end());
    return values;
}

}  // namespace rules
