// The zero-tax-rate list, as media file and as database text, and the fixed-asset refund list.

#include "common/layouts/database_text.h"
#include "common/layouts/lists.h"
#include "common/period.h"
#include "common/text.h"
#include "common/work_period.h"
#include "components/characters.h"
#include "platform/prompter.h"
#include "transfer/import/import_kinds.h"
#include "transfer/import/kind_parts.h"
#include "transfer/tables.h"

namespace transfer {
namespace {

using components::Record;
using components::RowChecks;
using database::SqlRow;

// This is both the length an invoice number must have and the length to which any other voucher
// number is cut.
constexpr qsizetype kVoucherNumberLength = 10;
constexpr qsizetype kCustomsNumberLength = 14;

// An empty result means that the user has been told, so the message has to be shown here before
// the result is passed on.
LoadedFile LoadZeroTax(const QString& path, const QString& ban) {
    LoadedFile file = LoadWholeLines<common::kZeroTaxLayout>(path, ban);
    if (!file) {
        platform::ShowMessage("零稅率資料檔[" + path + "]\r\n資料長度錯誤，請修正後再匯入。");
    }
    return file;
}

// Both sources of the list share this and differ in the period they pass in. The file's INVO_TRACK
// holds the whole number, so the column of that name is set again with the track alone.
SqlRow ZeroTaxSale(const Record& record, const RowMaker& maker, const QString& period) {
    SqlRow row = maker.RowOf(record);
    SetTrackAndNumber(row, "INVO_NO", InvoiceNumberOf(record["INVO_TRACK"], maker));
    row.Set("BL_YM", period);
    return row;
}

// The media file's rows all get the current work period, whatever the file was made for.
std::optional<SqlRow> ZeroTaxRow(const Record& record, RowMaker& maker) {
    SqlRow row = ZeroTaxSale(record, maker, common::gWorkPeriod);
    row.Set("CREATE_DATE", common::GetRocToday());
    return row;
}

// Here each record brings its own period, so one file may hold several. Unlike `ZeroTaxRow`, this
// does not set CREATE_DATE to today.
std::optional<SqlRow> ZeroTaxTextRow(const Record& record, RowMaker& maker) {
    return ZeroTaxSale(record, maker, TextOf(record["DATA_YYMM_X5"]));
}

// Zero passes. A negative number throws, which ends the import and leaves the stored rows as they
// were.
int64_t NotNegative(const components::TParsingField& field) {
    const int64_t number = NumberOf(field);
    if (number < 0) {
        throw platform::Error("欄位" + field.FieldDef().Name() + "不可為負數。");
    }
    return number;
}

// The length of the number decides its column: 14 characters are a customs number, 10 that form a
// track and number are an invoice, and the rest is another voucher. A number of 12 characters is
// therefore stored in OTH_VOUCH_NO with its first 10. The columns not used are blanked.
std::optional<SqlRow> FixedAssetRow(const Record& record, RowMaker& maker) {
    SqlRow row = maker.RowOf(record);
    const QString number = TextOf(record["INVO_TRACK_NO"]);
    // Counted in characters, not UTF-16 units, to agree with the cut by `FirstCharacters` below.
    const qsizetype length = components::CharacterCount(number);
    const bool isInvoice = length == kVoucherNumberLength && common::IsTrackAndNumber(number);
    const bool isCustoms = length == kCustomsNumberLength;
    SetTrackAndNumber(row, "INVO_NO", isInvoice ? number : QString());
    row.Set("CS_COLL_VAT_NO", isCustoms ? number : QString());
    row.Set("OTH_VOUCH_NO", isInvoice || isCustoms
                                ? QString()
                                : common::Trim(components::FirstCharacters(number, kVoucherNumberLength)));
    // The period is year and month joined as text, so "113" and "05" give "11305". This and the
    // columns below are named differently in the file, so each is set by hand.
    row.Set("BL_YM", TextOf(record["BL_YR"]) + TextOf(record["BL_MM"]));
    row.Set("INVO_YMD", TextOf(record["INVO_DATE"]));
    row.Set("FIXED_ASSETS_NM", TextOf(record["FA_REF_NM"]));
    row.Set("FIXED_ASSETS_QTY", NotNegative(record["FA_REF_QTY"]));
    row.Set("FIXED_ASSETS_AMT", NotNegative(record["FA_REF_AMT"]));
    row.Set("FIXED_ASSETS_TAX", NotNegative(record["FA_REF_TAX"]));
    row.Set("FIXED_ASSETS_USE", TextOf(record["USE_NM"]));
    row.Set("CREATE_DATE", common::GetRocToday());
    return row;
}

}  // namespace

// `LoadZeroTax` shows its message while loading; `ZeroTaxRow` only throws, so its rows may be made
// on another thread.
constexpr ImportKind kZeroTaxImport{
    .layout = common::kZeroTaxLayout,
    .subject = "零稅率資料",
    .table = kZeroTaxTable,
    .serialColumn = "ITEM_NO",
    .withoutBasicData =
        "統編：%1\r\n營業人基本資料檔找不到此營業人資料,請先設定好基本資料再執行零稅率媒體檔資料匯入功能 !!",
    .load = LoadZeroTax,
    .mayAppend = true,
    .toRow = ZeroTaxRow,
    .rowsOnAnyThread = true,
};

// The exact size check at loading guards the field widths, while `FixedAssetRow` refuses negative
// quantities and amounts.
constexpr ImportKind kFixedAssetImport{
    .layout = common::kFixedAssetLayout,
    .subject = "固定資產退稅資料",
    .table = kFixedAssetTable,
    .serialColumn = "ITEM_NO",
    .withoutBasicData =
        "統編：%1\r\n營業人基本資料檔找不到此營業人資料,請先設定好基本資料再執行固定資產退稅資料匯入功能 !!",
    .load = Load<common::kFixedAssetLayout, RowChecks::ExactSizes>,
    .mayAppend = true,
    .toRow = FixedAssetRow,
    .rowsOnAnyThread = true,
};

// This fills the same table as `kZeroTaxImport`, but needs no basic data and does not offer to
// append: the old rows are replaced or the user declines.
constexpr ImportKind kZeroTaxTextImport{
    .layout = common::kZeroTaxTextLayout,
    .subject = "零稅率資料",
    .table = kZeroTaxTable,
    .serialColumn = "ITEM_NO",
    .sizeErrorIsFailure = true,
    .load = Load<common::kZeroTaxTextLayout, RowChecks::MaxSizes>,
    .toRow = ZeroTaxTextRow,
    .rowsOnAnyThread = true,
};

}  // namespace transfer
