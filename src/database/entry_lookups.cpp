/*
 * Supports the entry forms with look-ups in two databases: tracks come from the code database,
 * serial numbers and invoices from that of the work period. The new numbers are only read, not
 * reserved, so a second call before the row is stored gives the same number again.
 */
#include "database/entry_lookups.h"

#include "common/period.h"
#include "database/applicants.h"

namespace database {

namespace {

constexpr qsizetype kTrackLength = 2;

// The table name is put into the text because SQL takes no parameter there. A business without
// rows gives null and so 0; a largest number of 41 gives 42.
int64_t NextSerialNo(const char* table, const QString& ban) {
    // Unlike MAX, this order is read straight from the descending index.
    const SqlValue largest = dmQAV().dbQavWin.Scalar(
        QString("SELECT FIRST 1 SERIAL_NO_N7 FROM %1 WHERE BAN = ? ORDER BY BAN DESC, SERIAL_NO_N7 DESC")
            .arg(table),
        {ban});
    return largest.IsNull() ? 0 : largest.Int() + 1;
}

}  // namespace

bool IsInvoiceTrackKnown(const QString& track, const QStringList& formats) {
    if (track.size() != kTrackLength) {
        return false;
    }
    const QStringList assigned = dmQAV().dbQavCode.Texts(
        "SELECT DISTINCT FORMAT_CD FROM QAVDB1_INVOWORD WHERE INVO_TRACK = ?", {track});
    // One format in common is enough; an empty list of formats finds nothing.
    return std::ranges::find_first_of(assigned, formats) != assigned.end();
}

bool Check_TRACK_NO(const QString& month, const QString& track, const QString& format, const QString& ban) {
    const std::optional<TBanRec> business = LoadBanRec(ban);
    if (!business) {
        return false;
    }
    const bool bimonthly = business->APPY_MK == u"1";
    const QString first = bimonthly ? common::GetFilingPeriodPair(month).oddMonth : month;
    // For April, a bimonthly business starts at March, the odd month of the pair, and three months
    // on reaches June. Any other business gets April and May.
    return dmQAV().dbQavCode.Exists(
        "SELECT 1 FROM QAVDB1_INVOWORD WHERE FORMAT_CD = ? AND INVO_TRACK = ? AND INVO_YYMM BETWEEN ? AND ?",
        {format, track, first, common::AddMonths(first, bimonthly ? 3 : 1)});
}

int64_t GetBuySaleNewSeqNo(const QString& ban) {
    return NextSerialNo("QAVDB1_BUYSALE", ban);
}

int64_t GetMotoPrsNewSeqNo(const QString& ban) {
    return NextSerialNo("QAVDB1_MOTOPRS", ban);
}

int64_t GetMaxItemNo(const char* table) {
    // The maximum of an empty table is null, which counts as 0 here, so numbering starts at 1.
    return dmQAV().dbQavWin.Scalar(QString("SELECT MAX(ITEM_NO) FROM %1").arg(table)).Int() + 1;
}

bool CheckItemNo(int64_t itemNo) {
    return dmQAV().dbQavWin.Exists("SELECT 1 FROM QAVDB1_ZTX_S_AMT WHERE ITEM_NO = ?", {itemNo});
}

QString Get_Value_From_BuySale(const QString& ban, const QString& column) {
    const auto row = dmQAV().dbQavWin.Find("QAVDB1_BUYSALE", {{"SELLER_BAN", ban}, {"LEVY_TP", "2"}});
    return row ? row->Text(column) : "No_Data";
}

QString Get_BAN_NAME(const QString& ban) {
    return LoadBanRec(ban).value_or(TBanRec()).Name;
}

}  // namespace database
