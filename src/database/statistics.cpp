#include "database/statistics.h"

#include "common/text.h"
#include "database/applicants.h"
#include "database/ban_batches.h"

namespace database {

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
    return (common::IsZeroOrBlank(paidMark) || paidMark == "2") && HasStatDataForBan(ban);
}

StatSums SumStatByFormat(const QStringList& bans, const StatFilter& filter) {
    StatSums sums;
    if (filter.formats.isEmpty()) {
        return sums;
    }
    QString sql =
        "SELECT SUM(P_S_ITEM_NUMS) NUMS, SUM(TXL_S_AMT) SAMT, SUM(TXL_TAX) TAX, SUM(ZTX_AMT) ZAMT,"
        " SUM(XMP_AMT) XAMT, SUM(REFUND_TOTAL) REAMT FROM QAVDB2_STAT WHERE BAN IN (%1) AND FORMAT_CD IN (" +
        platform::SqlPlaceholders(filter.formats.size()) + ")";
    platform::SqlParams params(filter.formats.begin(), filter.formats.end());
    const auto narrow = [&](const QString& column, const std::optional<QString>& value) {
        if (value) {
            sql += " AND " + column + " = ?";
            params.emplace_back(common::Trim(*value));
        }
    };
    narrow("LEVY_TP", filter.LEVY_TP);
    narrow("CREDIT_DED_CD", filter.CREDIT_DED_CD);
    narrow("SP_TAX_RATE", filter.SP_TAX_RATE);
    narrow("PCTS_MODE", filter.PCTS_MODE);

    for (const SqlRow& batch : QueryForBans(dmQAV().dbQavWin, sql, bans, params)) {
        sums.NUMS += batch.Int("NUMS");
        sums.SAMT += batch.Int("SAMT");
        sums.TAX += batch.Int("TAX");
        sums.ZAMT += batch.Int("ZAMT");
        sums.XAMT += batch.Int("XAMT");
        sums.REAMT += batch.Int("REAMT");
    }
    return sums;
}

}  // namespace database
