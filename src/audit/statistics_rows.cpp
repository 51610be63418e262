/*
 * Writes rows of QAVDB2_STAT through the dbQavWin connection. KeyOf builds the key columns from
 * the current work period and the row's texts, and WithFigures adds the six figures, so inserting,
 * adding up and replacing all store rows of the same shape. common::gWorkPeriod must be set
 * beforehand, since it is read anew for each key. Deleting by business ignores the period and also
 * withdraws marks kept outside the table.
 */
#include "audit/statistics_rows.h"

#include "common/settings_files.h"
#include "common/text.h"
#include "common/work_period.h"
#include "database/data_module.h"

namespace audit {

namespace {

using common::Trim;
using database::SqlRow;

constexpr char kTable[] = "QAVDB2_STAT";

/// Both marks: the business's own, and that of a head office filing for its branches.
void WithdrawStatisticsMark(const QString& ban) {
    for (const QString& key : {ban, ban + "1"}) {
        if (common::AccessTmpBanIni(common::kAuditedBanSection, key, common::IniAccess::Get, "N") == "Y") {
            common::AccessTmpBanIni(common::kAuditedBanSection, key, common::IniAccess::Set, "N");
        }
    }
}

SqlRow KeyOf(const StatisticsRow& row) {
    // BAN and FORMAT_CD go in untrimmed, unlike the other texts, so a stray blank in them would
    // make a different key.
    return {{"DATA_YYMM_X5", common::gWorkPeriod},
            {"BAN", row.BAN},
            {"FORMAT_CD", row.FORMAT_CD},
            {"LEVY_TP", Trim(row.LEVY_TP)},
            {"CREDIT_DED_CD", Trim(row.CREDIT_DED_CD)},
            {"SP_TAX_RATE", Trim(row.SP_TAX_RATE)},
            {"INCLUDE_TAX", Trim(row.INCLUDE_TAX)},
            {"PCTS_MODE", Trim(row.PCTS_MODE)}};
}

/// The whole row, with its figures added to those of `stored`.
SqlRow WithFigures(const StatisticsRow& row, const std::optional<SqlRow>& stored) {
    const std::pair<const char*, int64_t> figures[] = {{"P_S_ITEM_NUMS", row.P_S_ITEM_NUMS},
                                                       {"INVO_NUMS", row.INVO_NUMS},
                                                       {"TXL_S_AMT", row.TXL_S_AMT},
                                                       {"TXL_TAX", row.TXL_TAX},
                                                       {"ZTX_AMT", row.ZTX_AMT},
                                                       {"XMP_AMT", row.XMP_AMT}};
    SqlRow whole = KeyOf(row);
    for (const auto& [column, figure] : figures) {
        // With 3 invoices stored and 2 in `row`, INVO_NUMS becomes 5; without a stored row it is
        // 2.
        whole.Set(column, figure + (stored ? stored->Int(column) : 0));
    }
    return whole;
}

}  // namespace

void InsertStatistics(const StatisticsRow& row) {
    database::dmQAV().dbQavWin.Insert(kTable, WithFigures(row, std::nullopt));
}

void AddToStatistics(const StatisticsRow& row) {
    database::SqlConnection& db = database::dmQAV().dbQavWin;
    const SqlRow key = KeyOf(row);
    // The upsert is given complete sums, not increments, so the stored row has to be looked up
    // first, under the same key.
    db.Upsert(kTable, WithFigures(row, db.Find(kTable, key)), key.Names());
}

void ReplaceStatistics(const QString& ban, const QString& format, const std::vector<StatisticsRow>& rows) {
    database::SqlConnection& db = database::dmQAV().dbQavWin;
    database::SqlTransaction transaction(db);
    db.Delete(kTable, {{"DATA_YYMM_X5", common::gWorkPeriod}, {"BAN", ban}, {"FORMAT_CD", format}});
    // InsertStatistics uses the same connection, so its inserts belong to this transaction. Two
    // entries of `rows` with one key throw before the commit.
    std::ranges::for_each(rows, InsertStatistics);
    transaction.Commit();
}

void DeleteBanStatistics(const QStringList& bans) {
    // The mark goes first: a run that dies after the deletion must not leave the forms offering to refill
    // a saved return from statistics that are gone.
    std::ranges::for_each(bans, WithdrawStatisticsMark);
    database::SqlConnection& db = database::dmQAV().dbQavWin;
    database::SqlTransaction transaction(db);
    for (const QString& ban : bans) {
        // Neither period nor format is tested here, so rows of other work periods go too.
        db.Execute("DELETE FROM QAVDB2_STAT WHERE BAN = ?", {ban});
    }
    transaction.Commit();
}

}  // namespace audit
