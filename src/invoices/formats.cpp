/*
 * Tells which voucher formats and invoice tracks can be chosen, from the code lists and the table
 * QAVDB1_INVOWORD. The format lists build on each other: BookFormats filters SalesFormats, so the
 * period limit applied there holds for books too. The three track lists differ only in the column
 * values they allow, which Tracks turns into one query over a filing period.
 */
#include "invoices/formats.h"

#include <algorithm>
#include <map>

#include "common/period.h"
#include "common/text.h"
#include "common/work_period.h"
#include "database/codes.h"
#include "rules/invoice/codes.h"

namespace invoices {

namespace {

/// Computer invoices (電子計算機統一發票) are no longer issued from this period on.
constexpr QStringView kComputerInvoiceEnd = u"11201";
constexpr QStringView kComputerInvoiceType = u"5";

VoucherFormats FormatsOfKind(const QString& kind) {
    VoucherFormats formats;
    for (const database::CodeRow& row : database::GetCodeList(kind)) {
        // toInt gives 0 when DEFAULTVALUE is empty or not a number.
        formats.push_back({row.ID, row.REFERENCE, row.DESCRIPTION, row.DEFAULTVALUE.toInt()});
    }
    return formats;
}

/// The invoice types whose tracks a sales format may carry.
QStringList TrackTypes(const VoucherFormat& format) {
    static const std::map<QString, QStringList> kSeveralTypes = {
        {"33", {"1", "5", "6", "7"}}, {"34", {"2", "3"}}, {"37", {"4", "8"}}, {"38", {"4", "8"}}};
    // A format that is not in the map carries only its own invoice type.
    const auto found = kSeveralTypes.find(format.code);
    return found == kSeveralTypes.end() ? QStringList{format.invoiceType} : found->second;
}

// Format 32 gives B and C, format 37 gives B and D, and the others give A and D.
QStringList TrackKinds(const VoucherFormat& book) {
    if (book.code == u"32") {
        return {"B", "C"};
    }
    return {book.code == u"37" ? "B" : "A", "D"};
}

/// The tracks of a filing period whose columns each hold one of the values listed for them.
QStringList Tracks(const QString& month, const std::map<QString, QStringList>& allowed) {
    // Each entry adds one IN condition with as many marks as it has values. The values are
    // appended in the same pass, so they stay in step with the marks. Column names become part of
    // the SQL text and must therefore be constants of the code.
    const common::FilingPeriodPair months = common::GetFilingPeriodPair(month);
    QString sql = "SELECT DISTINCT INVO_TRACK FROM QAVDB1_INVOWORD WHERE INVO_YYMM BETWEEN ? AND ?";
    platform::SqlParams params{months.oddMonth, months.evenMonth};
    for (const auto& [column, values] : allowed) {
        sql += " AND " + column + " IN (" + platform::SqlPlaceholders(values.size()) + ")";
        params.insert(params.end(), values.begin(), values.end());
    }
    return database::dmQAV().dbQavCode.Texts(sql + " ORDER BY INVO_TRACK", params);
}

}  // namespace

VoucherFormats PurchaseFormats() {
    VoucherFormats formats = FormatsOfKind("SI");
    std::erase_if(formats,
                  [](const VoucherFormat& format) { return !rules::IsPurchaseFormat(format.code.toInt()); });
    return formats;
}

VoucherFormats SalesFormats() {
    VoucherFormats formats = FormatsOfKind("PI");
    // Compared as text, which orders periods correctly as long as both have five digits: "11112"
    // is below "11201", and "11201" itself already drops the type.
    if (common::gWorkPeriod >= kComputerInvoiceEnd) {
        std::erase_if(formats,
                      [](const VoucherFormat& format) { return format.invoiceType == kComputerInvoiceType; });
    }
    // Typing a code selects its first entry, so books come before cash-register rolls.
    std::ranges::stable_sort(formats, {}, [](const VoucherFormat& format) {
        // The code decides first and the binding count only among equal codes; entries equal in
        // both keep the order of the code list.
        return std::pair(format.code.toInt(), format.bindingCount);
    });
    return formats;
}

VoucherFormats BookFormats() {
    VoucherFormats formats = SalesFormats();
    std::erase_if(formats, [](const VoucherFormat& format) { return !IsBookFormat(format.code); });
    return formats;
}

bool IsBookFormat(QStringView code) {
    return common::IsInStrArray(code, {u"31", u"32", u"35", u"37"});
}

QStringList PurchaseTracks(const QString& formatCode, const QString& month) {
    return Tracks(month, {{"FORMAT_CD", {formatCode}}});
}

QStringList SalesTracks(const VoucherFormat& format, const QString& month) {
    return Tracks(month, {{"FORMAT_CD", {format.code}}, {"INVO_TYPE", TrackTypes(format)}});
}

QStringList BookTracks(const VoucherFormat& format) {
    // Books are looked up by kind and type, not by format code. The empty month leaves the choice
    // of the period to GetFilingPeriodPair.
    return Tracks({}, {{"INVO_KIND", TrackKinds(format)}, {"INVO_TYPE", TrackTypes(format)}});
}

QString InvoiceTypeOfTrack(const QString& formatCode, const QString& track, const QString& month,
                           const QString& mode) {
    // Here `mode` also determines the range of months, unlike in the track lists.
    const common::FilingPeriodPair months = common::GetFilingPeriodRange(month, mode);
    return database::dmQAV()
        .dbQavCode
        .Scalar(
            "SELECT INVO_TYPE FROM QAVDB1_INVOWORD"
            " WHERE INVO_TRACK = ? AND FORMAT_CD = ? AND INVO_YYMM BETWEEN ? AND ?",
            {track, formatCode, months.oddMonth, months.evenMonth})
        .Text();
}

bool IsTrackOfSelectedType(const VoucherFormat& format, const QString& track) {
    // Format 37 accepts any track without a query. The others need a row with exactly the selected
    // type, in whatever month: for format 33 with type 1, a track listed only under type 5 is
    // refused, although SalesTracks offers it.
    return format.code == u"37" ||
           database::dmQAV().dbQavCode.Exists(
               "SELECT 1 FROM QAVDB1_INVOWORD WHERE INVO_TRACK = ? AND FORMAT_CD = ? AND INVO_TYPE = ?",
               {track, format.code, format.invoiceType});
}

}  // namespace invoices
