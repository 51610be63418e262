/*
 * Finds stored invoices whose numbers collide with a given range, and answers related questions on
 * used numbers. The range searches all pass through OverlappingRows, which takes the caller's
 * extra Condition; FindOverlap adds the exclusion of the row being edited and reduces the rows to
 * one text. Numbers are compared as text, so both ends are padded to eight digits first.
 */
#include "database/invoice_search.h"

#include <algorithm>

#include "common/text.h"
#include "database/data_module.h"

namespace database {
namespace {

using common::IsInStrArray;

constexpr qsizetype kNumberLength = 8;
constexpr int64_t kHighestNumber = 99'999'999;
// Excludes nothing in "SERIAL_NO_N7 <> ?", since serial numbers start at 0; used when the invoice
// being checked has no row yet.
constexpr int64_t kNoSerial = -1;

// Text order agrees with numeric order only at equal length: unpadded, "123" would sort after
// "00000200".
QString Padded(const QString& number) {
    return common::PadLeft(number, kNumberLength, "0");
}

// An empty end means a single invoice, which ends where it begins.
const QString& LastNo(const InvoiceRange& range) {
    return range.endNo.isEmpty() ? range.beginNo : range.endNo;
}

/// A further condition on the rows that count, beginning with " AND".
struct Condition {
    QString sql;
    // The values stand in the order of the question marks in `sql`.
    platform::SqlParams params;
};

/// Two searches, so that each is a short stretch of an index: the rows that begin within the range, and the
/// summed rows that reach into it. The "|| ''" keeps the second from walking over all earlier invoices.
SqlRows OverlappingRows(const InvoiceRange& range, const Condition& counts) {
    const QString first = Padded(range.beginNo);
    // An end below the beginning is raised to it, so the range holds at least one number.
    const QString last = std::max(first, Padded(LastNo(range)));
    SqlRows rows;
    // For 100 to 149 the first search finds a summed row 51 to 100, the second a row that begins
    // at 120. A row begins either before the range or within it, so none is found twice, and the
    // joined list stays in order of first number.
    for (const Condition& numbers : {Condition{" AND INVO_E_NO >= ? AND INVO_B_NO || '' < ?", {first, first}},
                                     Condition{" AND INVO_B_NO BETWEEN ? AND ?", {first, last}}}) {
        // Must follow the order in which the conditions are joined in the statement below:
        // business, track, numbers, then the caller's.
        platform::SqlParams params{range.ban, range.track};
        params.insert(params.end(), numbers.params.begin(), numbers.params.end());
        params.insert(params.end(), counts.params.begin(), counts.params.end());
        dmQAV().dbQavWin.ForEach(
            "SELECT SERIAL_NO_N7, INVO_TRACK, INVO_B_NO, INVO_E_NO, DATA_YYMM_X5 FROM QAVDB1_BUYSALE"
            " WHERE BAN = ? AND INVO_TRACK = ?" +
                numbers.sql + counts.sql + " ORDER BY 3, 5",
            params, [&rows](const SqlRow& row) { rows.push_back(row); });
    }
    return rows;
}

// `counts` is a copy, as the exclusion of the own row is appended to it.
QString FindOverlap(const InvoiceRange& range, std::optional<int64_t> ownSerial, Condition counts) {
    counts.sql += " AND SERIAL_NO_N7 <> ?";
    counts.params.emplace_back(ownSerial.value_or(kNoSerial));
    const SqlRows rows = OverlappingRows(range, counts);
    // Of several collisions the one with the lowest serial number is reported, in the form
    // "AB00000100~00000149". Without rows the result is empty, which callers read as no collision.
    const auto row =
        std::ranges::min_element(rows, {}, [](const SqlRow& found) { return found.Int("SERIAL_NO_N7"); });
    return row != rows.end() ? row->Text("INVO_TRACK") + row->Text("INVO_B_NO") + "~" + row->Text("INVO_E_NO")
                             : QString();
}

// Chooses the stored rows that count against a levy type. For types 1 to 3 these are rows of type
// D, and for a single number also F. For F they are D, F and those rows of types 1 to 3 that hold
// one number. Any other type adds no condition, so every row counts.
QString LevyCondition(const QString& levyType, bool isSingle) {
    if (IsInStrArray(levyType, {u"1", u"2", u"3"})) {
        return isSingle ? " AND LEVY_TP IN ('D', 'F')" : " AND LEVY_TP = 'D'";
    }
    if (levyType == "F") {
        return " AND (LEVY_TP IN ('D', 'F') OR LEVY_TP IN ('1', '2', '3')"
               " AND COALESCE(INVO_E_NO, '') IN ('', INVO_B_NO))";
    }
    return {};
}

// `column` becomes part of the SQL text, so it must be a fixed name, as both callers pass. The
// pattern follows LIKE: "2%" covers every format that begins with 2.
bool IsNumberUsed(const QString& column, const QString& ban, const QString& number,
                  const QString& formatPattern, std::optional<int64_t> ownSerial) {
    return dmQAV().dbQavWin.Exists("SELECT 1 FROM QAVDB1_BUYSALE WHERE BAN = ? AND " + column +
                                       " = ? AND FORMAT_CD LIKE ? AND SERIAL_NO_N7 <> ?",
                                   {ban, number, formatPattern, ownSerial.value_or(kNoSerial)});
}

}  // namespace

QString FindOverlappingInvoiceRange(const InvoiceRange& range, const QString& formatCode,
                                    std::optional<int64_t> ownSerial) {
    // These formats are not compared at all; the answer is empty whatever is stored.
    if (IsInStrArray(formatCode, {u"23", u"24", u"33", u"34"})) {
        return {};
    }
    InvoiceRange numbers = range;
    // With formats that begin with 2, `endNo` is a distance from the first number: 100 with 49
    // ends at 149. The cap keeps the sum within eight digits, on which the text comparison relies.
    if (formatCode.startsWith('2') && !range.endNo.isEmpty()) {
        const int64_t last =
            common::TryToInt(range.beginNo).value_or(0) + common::TryToInt(range.endNo).value_or(0);
        numbers.endNo = QString::number(std::min(last, kHighestNumber));
    }
    // Only rows whose format has the same first digit count, so a purchase never collides with a
    // sale.
    Condition counts{" AND LEFT(FORMAT_CD, 1) = ?", {formatCode.left(1)}};
    // Formats 37 and 38 may share numbers with each other, but each still collides with its own
    // kind and the other formats of the group.
    if (formatCode == "37") {
        counts.sql += " AND FORMAT_CD <> '38'";
    } else if (formatCode == "38") {
        counts.sql += " AND FORMAT_CD <> '37'";
    }
    return FindOverlap(numbers, ownSerial, counts);
}

QString FindOverlappingInvoiceRangeIn(const InvoiceRange& range, const QString& levyType,
                                      std::optional<int64_t> ownSerial) {
    // Both ends are padded before they are compared, so "5" and "00000005" count as one number.
    // Here `endNo` is a real last number, not a distance.
    const bool isSingle = Padded(range.beginNo) == Padded(LastNo(range));
    return FindOverlap(range, ownSerial, {LevyCondition(levyType, isSingle)});
}

SqlRows FindSalesInRange(const InvoiceRange& range) {
    return OverlappingRows(range, {" AND LEFT(FORMAT_CD, 1) = '3'"});
}

bool IsCsCollVatNoUsed(const QString& ban, const QString& csCollVatNo, const QString& formatPattern,
                       std::optional<int64_t> ownSerial) {
    return IsNumberUsed("CS_COLL_VAT_NO", ban, csCollVatNo, formatPattern, ownSerial);
}

bool IsOthVouchNoUsed(const QString& ban, const QString& vouchNo, const QString& formatPattern,
                      std::optional<int64_t> ownSerial) {
    return IsNumberUsed("OTH_VOUCH_NO", ban, vouchNo, formatPattern, ownSerial);
}

// One stored row must contain both ends. A range that runs from one stored row into the next is
// not found, even when the two adjoin.
bool IsInvoiceInBuyInvo(const InvoiceRange& range, const QString& formatCode) {
    return dmQAV().dbQavWin.Exists(
        "SELECT 1 FROM QAVDB1_BUY_INVO WHERE BAN = ? AND FORMAT_CD = ? AND INVO_TRACK = ?"
        " AND ? BETWEEN INVO_B_NO AND INVO_E_NO AND ? BETWEEN INVO_B_NO AND INVO_E_NO",
        {range.ban, formatCode, range.track, range.beginNo, LastNo(range)});
}

int64_t CountBanDetailRows(const QString& ban) {
    int64_t count = 0;
    // The names go into the statement as text, since a table cannot be a parameter; a new table
    // with detail rows per business has to be added here to be counted.
    for (const QString table : {"QAVDB1_BUYSALE", "QAVDB1_MOTOPRS", "QAVDB1_AUC_EVIDENCE",
                                "QAVDB1_FIXED_ASSETS_REFUND", "QAVDB1_ZTX_S_AMT"}) {
        count += dmQAV().dbQavWin.Scalar("SELECT COUNT(*) FROM " + table + " WHERE BAN = ?", {ban}).Int();
    }
    return count;
}

}  // namespace database
