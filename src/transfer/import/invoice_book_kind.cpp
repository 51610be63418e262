// The books of blank invoices that a business has bought.

#include "common/identity.h"
#include "common/layouts/database_text.h"
#include "common/work_period.h"
#include "transfer/import/import_kinds.h"
#include "transfer/import/kind_parts.h"
#include "transfer/tables.h"

namespace transfer {
namespace {

using components::Record;
using database::SqlRow;

/// The values of OVER_MONTH.
constexpr int64_t kWholeBooks = 0;
// With the value between these two, 1, `FitsBooks` asks nothing of the range.
constexpr int64_t kTailOfBook = 2;

// A track counts only for its format and the current work period, so a file for another period
// fails here even if its tracks once existed.
bool InvoiceTrackExists(const QString& format, const QString& track) {
    const SqlRow key{{"INVO_YYMM", common::gWorkPeriod}, {"FORMAT_CD", format}, {"INVO_TRACK", track}};
    return database::dmQAV().dbQavCode.Find("QAVDB1_INVOWORD", key).has_value();
}

/// Whether an earlier line of the file or another business holds the book. The stored books of the file's
/// own business do not count: the file is stored only in their place.
bool IsTaken(const Record& record, RowMaker& maker) {
    const QString track = TextOf(record["INVO_TRACK"]);
    const QString first = TextOf(record["INVO_B_NO"]);
    // The key is recorded even when the database then reports the book as taken. The separator
    // keeps track and number apart.
    if (!maker.keysMade.insert(track + '|' + first).second) {
        return true;
    }
    // COALESCE turns a missing BAN into an empty one. A bare `NULL <> ?` is not true in SQL, so
    // such a row would be passed over.
    return database::dmQAV().dbQavWin.Exists(
        QString("SELECT 1 FROM %1 WHERE INVO_TRACK = ? AND INVO_B_NO = ? AND COALESCE(BAN, '') <> ?")
            .arg(kInvoiceBookTable),
        {track, first, maker.Ban()});
}

// With books of 50, 00000100 to 00000199 are whole books: 100 numbers, and 200 divides by 50.
// 00000120 to 00000149 are a tail: 30 numbers up to the end of a book. `bookSize` must not be
// zero, which `RangeFault` sees to before it calls.
bool FitsBooks(int64_t overMonth, int64_t first, int64_t last, int64_t bookSize) {
    const int64_t count = last - first + 1;
    const bool endsBook = (last + 1) % bookSize == 0;
    if (overMonth == kWholeBooks) {
        return endsBook && count % bookSize == 0;
    }
    return overMonth != kTailOfBook || (endsBook && count < bookSize);
}

/// The first fault of the line's numbers; empty when there is none.
QString RangeFault(const Record& record, RowMaker& maker) {
    const QString first = TextOf(record["INVO_B_NO"]);
    const QString last = TextOf(record["INVO_E_NO"]);
    // Text that is no number becomes -1 here and 0 below, values that the range checks further
    // down refuse.
    const int64_t overMonth = common::TryToInt(TextOf(record["OVER_MONTH"])).value_or(-1);
    const int64_t bookSize = common::TryToInt(TextOf(record["PACK_NUM"])).value_or(0);
    if (!common::IsEightDigits(first)) {
        return "發票起號錯誤。";
    }
    if (!common::IsEightDigits(last)) {
        return "發票迄號錯誤。";
    }
    // Both texts have eight digits by now, so comparing them as text gives the order of the
    // numbers. A range of a single number is refused too.
    if (last <= first) {
        return "發票訖號不可以小於起號。";
    }
    if (overMonth < kWholeBooks || overMonth > kTailOfBook) {
        return "跨月使用錯誤。";
    }
    if (bookSize <= 0) {
        return "裝訂數量錯誤。";
    }
    if (!FitsBooks(overMonth, common::ToInt(first), common::ToInt(last), bookSize)) {
        return "發票訖號範圍輸入有誤。";
    }
    // This comes last because `IsTaken` records the number: a line with a faulty range does not
    // claim it, and a later correct line with the same number is not called a duplicate.
    return IsTaken(record, maker) ? "此字軌及發票起號已經登錄。" : "";
}

// A line of another business is told only that. Otherwise the format, the track and the range are
// each checked, so one line may bring up to three faults.
QStringList Faults(const Record& record, RowMaker& maker) {
    if (const QString lineBan = TextOf(record["BAN"]); lineBan != maker.Ban()) {
        return {"統一編號：" + lineBan + "，匯入內容不符。"};
    }
    QStringList faults;
    const QString format = TextOf(record["FORMAT_CD"]);
    if (!common::IsInStrArray(format, {u"31", u"32", u"35", u"37"})) {
        faults << "格式代號僅可使用31,32,35,37。";
    }
    if (!InvoiceTrackExists(format, TextOf(record["INVO_TRACK"]))) {
        faults << "發票字軌不存在，請確認內容後再進行匯入。";
    }
    if (const QString fault = RangeFault(record, maker); !fault.isEmpty()) {
        faults << fault;
    }
    return faults;
}

// A faulty line is left out and its faults are collected rather than thrown, so the lines after it
// are still checked.
std::optional<SqlRow> InvoiceBookRow(const Record& record, RowMaker& maker) {
    QStringList faults = Faults(record, maker);
    if (faults.isEmpty()) {
        return maker.RowOf(record);
    }
    for (QString& fault : faults) {
        fault.prepend(QString("行<%1>").arg(maker.recordNumber));
    }
    maker.badLines.push_back(faults);
    return std::nullopt;
}

}  // namespace

// `toRow` queries the database for the track and the book, so `rowsOnAnyThread` stays off.
constexpr ImportKind kInvoiceBookImport{
    .layout = common::kInvoiceBookLayout,
    .subject = "營業人購買發票資料",
    .table = kInvoiceBookTable,
    .withoutBasicData = "營業人基本資料不存在，請先建立營業人基本資料。",
    .tellsEveryBadLine = true,
    .refusalIsError = true,
    .sizeErrorIsFailure = true,
    .load = Load<common::kInvoiceBookLayout, components::RowChecks::MaxSizes>,
    .deleteFailure = "刪除資料庫發生錯誤\r%2",
    .toRow = InvoiceBookRow,
};

}  // namespace transfer
