/*
 * Answers whether businesses have statistics and adds these up by filter. `Statistics::Load` reads
 * the rows once into memory, trimming their codes; `Of`, `Has` and `Sum` then work on those rows
 * without going back to the database. `Has` and `Sum` share one matching rule, so they agree on
 * which rows a filter takes.
 */
#include "database/statistics.h"

#include <algorithm>

#include "common/text.h"
#include "database/applicants.h"
#include "database/ban_batches.h"

namespace database {
namespace {

bool Matches(const StatRow& row, const StatFilter& filter) {
    const auto fits = [](const QString& value, const std::optional<QString>& wanted) {
        return !wanted || value == wanted->trimmed();
    };
    // The inequality turns the list round when `otherFormats` is set: with "21" listed, a row of
    // format "21" gives true != true and is left out, while "22" gives false != true and stays. An
    // empty list therefore takes no row, or every format when `otherFormats` is set.
    return filter.formats.contains(row.FORMAT_CD) != filter.otherFormats &&
           fits(row.LEVY_TP, filter.LEVY_TP) && fits(row.CREDIT_DED_CD, filter.CREDIT_DED_CD) &&
           fits(row.SP_TAX_RATE, filter.SP_TAX_RATE) && fits(row.PCTS_MODE, filter.PCTS_MODE) &&
           fits(row.INCLUDE_TAX, filter.INCLUDE_TAX);
}

StatRow ReadRow(const SqlRow& row) {
    const auto code = [&row](const char* column) { return row.Text(column).trimmed(); };
    // The values are assigned by position, so their order must follow the fields of `StatRow` and
    // `StatSums`.
    return {code("BAN"),
            code("FORMAT_CD"),
            code("LEVY_TP"),
            code("CREDIT_DED_CD"),
            code("SP_TAX_RATE"),
            code("PCTS_MODE"),
            code("INCLUDE_TAX"),
            {row.Int("P_S_ITEM_NUMS"), row.Int("TXL_S_AMT"), row.Int("TXL_TAX"), row.Int("ZTX_AMT"),
             row.Int("XMP_AMT"), row.Int("REFUND_TOTAL")}};
}

}  // namespace

bool HasStatDataForBan(const QString& ban) {
    return HasStatDataForBans({ban});
}

bool HasStatDataForBans(const QStringList& bans) {
    return !QueryForBans(dmQAV().dbQavWin, "SELECT FIRST 1 BAN FROM QAVDB2_STAT WHERE BAN IN (%1)", bans)
                .empty();
}

bool HasStatData(const QString& ban) {
    const QString paidMark = LoadBanRec(ban).value_or(TBanRec()).PAID_MK;
    if (paidMark == "1") {
        return HasStatDataForBans(GetBranchBans(ban));
    }
    // Any other mark gives false without a query.
    return (common::IsZeroOrBlank(paidMark) || paidMark == "2") && HasStatDataForBan(ban);
}

Statistics Statistics::Load(const QStringList& bans) {
    const SqlRows stored =
        QueryForBans(dmQAV().dbQavWin, "SELECT * FROM QAVDB2_STAT WHERE BAN IN (%1)", bans);
    std::vector<StatRow> rows;
    std::ranges::transform(stored, std::back_inserter(rows), ReadRow);
    return Statistics(std::move(rows));
}

// The rows are copied, so the result does not depend on this object. `ban` is compared as given
// with trimmed values: one with blanks around it finds nothing.
Statistics Statistics::Of(const QString& ban) const {
    std::vector<StatRow> rows;
    std::ranges::copy_if(rows_, std::back_inserter(rows),
                         [&ban](const StatRow& row) { return row.BAN == ban; });
    return Statistics(std::move(rows));
}

bool Statistics::Has(const StatFilter& filter) const {
    return std::ranges::any_of(rows_, [&filter](const StatRow& row) { return Matches(row, filter); });
}

// Without a matching row all sums stay 0.
StatSums Statistics::Sum(const StatFilter& filter) const {
    StatSums total;
    for (const StatRow& row : rows_) {
        if (Matches(row, filter)) {
            total.NUMS += row.sums.NUMS;
            total.SAMT += row.sums.SAMT;
            total.TAX += row.sums.TAX;
            total.ZAMT += row.sums.ZAMT;
            total.XAMT += row.sums.XAMT;
            total.REAMT += row.sums.REAMT;
        }
    }
    return total;
}

// Reads the table anew at each call; for several sums, load once and call `Sum` on the result.
StatSums SumStatByFormat(const QStringList& bans, const StatFilter& filter) {
    return Statistics::Load(bans).Sum(filter);
}

}  // namespace database
