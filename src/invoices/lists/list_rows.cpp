/*
 * Stamps, numbers and inserts the rows that several lists have in common. InsertListRows stamps
 * each row itself and counts upwards from the caller's first number, while ItemNumbers hands out
 * numbers one at a time.
 */
#include "invoices/lists/list_rows.h"

#include "common/period.h"
#include "database/entry_lookups.h"
#include "platform/progress.h"

namespace invoices {

using database::dmQAV;

void StampListRow(platform::SqlRow& row, const rules::RuleContext& context) {
    row.Set("BAN", context.business.BAN);
    row.Set("VAT_LOSN_X9", context.business.LOSN);
    row.Set("BL_YM", context.workPeriod);
    row.Set("CREATE_DATE", common::GetRocToday());
}

int64_t ItemNumbers::Next() {
    // If 7 was given out but its row is not stored yet, the database may offer 7 again; the 7 + 1
    // kept here then wins and gives 8.
    iMaxNum_ = std::max(database::GetMaxItemNo(table_), iMaxNum_ + 1);
    return iMaxNum_;
}

bool HasListRows(const char* table, const QString& ban) {
    return dmQAV().dbQavWin.Exists(QString("SELECT FIRST 1 1 FROM %1 WHERE BAN = ?").arg(table), {ban});
}

void InsertListRows(const char* table, platform::SqlRows rows, int64_t firstItemNo,
                    const rules::RuleContext& context) {
    platform::Progress progress("資料帶入中，請稍候...", std::ssize(rows));
    int64_t itemNo = firstItemNo;
    for (platform::SqlRow& row : rows) {
        StampListRow(row, context);
        row.Set("ITEM_NO", itemNo++);
        dmQAV().dbQavWin.Insert(table, row);
        progress.Advance();
    }
}

bool StatesDeductionUse(const database::TBanRec& business) {
    return business.PAID_MK == u"0" && business.DCRD_MK == u"Y";
}

}  // namespace invoices
