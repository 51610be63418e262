// Invoices, used-vehicle vouchers and auction vouchers.

#include "common/layouts/invoice.h"
#include "common/layouts/vouchers.h"
#include "common/period.h"
#include "common/text.h"
#include "common/work_period.h"
#include "components/characters.h"
#include "platform/prompter.h"
#include "transfer/import/import_kinds.h"
#include "transfer/import/kind_parts.h"
#include "transfer/media_files.h"
#include "transfer/tables.h"

namespace transfer {
namespace {

using common::kUsedVehicleLayout;
using components::Record;
using components::RecordFile;
using components::RowChecks;
using database::SqlRow;
namespace invoice = common::invoice;

// Both kinds that ask this cover the branches as well, so the answer may concern more rows than
// the file's own.
constexpr char kReplaceAllQuestion[] = "統一編號：%1資料重複，是否取代全部進銷項資料？";
constexpr char kWithoutBasicData[] =
    "統編：%1\r\n營業人基本資料檔找不到此營業人資料,請先設定好基本資料再執行進銷項媒體檔資料匯入功能 !!";

QString StrangerText(const RowMaker& maker, const QString& ban) {
    return "媒體檔統編: {" + maker.Ban() + " }內含有非本身公司之統編，\r\n營業人基本資料檔找不到，統編 [" +
           ban + " ]之基本資料，\r\n請先設定好基本資料再執行進銷項媒體檔資料匯入功能 !!";
}

// The number goes to one of three places: a customs purchase to CS_COLL_VAT_NO, an invoice to
// INVO_TRACK and INVO_B_NO, anything else to OTH_VOUCH_NO. The places not used are blanked.
// "BB12345678" on a line that is not a customs purchase goes to OTH_VOUCH_NO.
void SetVoucherNumber(SqlRow& row, const Record& record) {
    const QString number = TextOf(record[invoice::P_FIELD3]);
    const bool isCustoms = IsCustomsPurchase(record[invoice::FORMAT_CD].PlainText());
    // "BB" is no invoice track: it begins the number of another kind of voucher.
    const bool isInvoice = !isCustoms && common::IsTrackAndNumber(number) && !number.startsWith(u"BB");
    SetTrackAndNumber(row, "INVO_B_NO", isInvoice ? number : QString());
    row.Set("OTH_VOUCH_NO", isCustoms || isInvoice ? QString() : record[invoice::P_FIELD3].AsString());
    // A customs number runs over two fields: its beginning stands where other lines have the
    // seller, which is why `SetParties` clears the seller of such a line.
    row.Set("CS_COLL_VAT_NO",
            isCustoms ? TextOf(record[invoice::P_FIELD2]) + record[invoice::P_FIELD3].AsString() : QString());
}

// P_FIELD1 and P_FIELD2 hold the buyer and the seller only on ordinary lines. Customs purchases
// and summaries put other things there, which must not be stored as a BAN. The format must already
// be known as purchase or sale, since the last branch takes every summary that is no sale for a
// purchase.
void SetParties(SqlRow& row, const Record& record) {
    const QStringView format = record[invoice::FORMAT_CD].PlainText();
    const bool isSummary = IsSummary(record[invoice::SUMY_MK].PlainText());
    QString buyer = TextOf(record[invoice::P_FIELD1]);
    QString seller = TextOf(record[invoice::P_FIELD2]);
    QString lastNumber;
    if (IsCustomsPurchase(format)) {
        seller.clear();
    } else if (isSummary && IsSale(format)) {
        // A summary of sales without invoices has no range: its buyer stays, as the audit and the export
        // read it.
        if (format != u"36") {
            // The swap does two things: the last number of the range moves to INVO_E_NO, and the
            // buyer is left empty.
            lastNumber.swap(buyer);
        }
    } else if (isSummary) {
        const QStringView count = common::Trim(
            components::FirstCharacters(record[invoice::P_FIELD2].PlainText(), kSummaryCountLength));
        // A blank count is stored as an empty value and not as zero.
        row.Set("SUMY_COPY", count.isEmpty() ? database::SqlValue() : common::ToInt(count));
        seller.clear();
    }
    row.Set("BUYER_BAN", buyer);
    row.Set("SELLER_BAN", seller);
    row.Set("INVO_E_NO", lastNumber);
}

/// Other software may leave out the blank fields at the end of a line, but a line that stops within its
/// amounts would be read with wrong ones.
void RequireUsableLine(const Record& record) {
    // A line may end just where CREDIT_DED_CD begins; the fields before it must be there in full.
    if (record.PlainText().size() < invoice::CREDIT_DED_CD.StartPos) {
        throw platform::Error("資料長度不足。");
    }
    const QStringView format = record[invoice::FORMAT_CD].PlainText();
    if (!IsPurchase(format) && !IsSale(format)) {
        throw platform::Error(QString("格式代號「%1」不是進項或銷項。").arg(format));
    }
}

/// A line is cut into its fields by UTF-16 units. One that is too long by units alone was written by a
/// program that counts a character beyond the 16-bit range as one: every field after that character would be
/// read a unit off, an amount with a digit of the field before it. A line that leaves out its blank fields at
/// the end cannot tell it.
void RequireFieldsInPlace(const Record& record, const RowMaker& maker) {
    const QStringView line = record.PlainText();
    const qsizetype width = common::kInvoiceLayout.RecordSize();
    // A line of exactly `width` characters, one of them beyond the 16-bit range, has `width` + 1
    // units and is refused. A line that is too long in characters as well is not caught here.
    if (line.size() > width && components::CharacterCount(line) <= width) {
        throw Refusal(QString("第%1筆資料含有佔兩個位置的字，依位置讀取將使其後各欄錯位，請修正後重新匯入!")
                          .arg(maker.recordNumber));
    }
}

// The order of the checks matters: lines to leave out go first, then those that cannot be read by
// position, and only then are fields taken from the line. Exceptions refuse the whole file, while
// an empty result drops just this line.
std::optional<SqlRow> InvoiceRow(const Record& record, RowMaker& maker) {
    const QStringView format = record[invoice::FORMAT_CD].PlainText();
    // This stands before the length check, so that a blank or short line at the end of the file
    // does not refuse it.
    if (format.startsWith(u'0') || common::IsBlank(record.PlainText())) {
        return std::nullopt;
    }
    RequireUsableLine(record);
    RequireFieldsInPlace(record, maker);
    // The business that files the line is the buyer of a purchase and the seller of a sale.
    const QString ban = TextOf(record[IsPurchase(format) ? invoice::P_FIELD1 : invoice::P_FIELD2]);
    const database::TBanRec* business = maker.Business(ban);
    if (!business) {
        throw Refusal(QString("第%1筆資料\r\n").arg(maker.recordNumber) + StrangerText(maker, ban));
    }
    // A business that has basic data but is not covered by this import is skipped without a
    // message. One without basic data has already refused the file above.
    if (!maker.Covers(ban)) {
        return std::nullopt;
    }
    // Only lines that will be stored get this far, so the tax number of a skipped business is not
    // compared.
    if (record[invoice::VAT_LOSN_X9].Trimmed() != business->LOSN) {
        throw Refusal(kWrongLosn);
    }
    // The row is filled from the record first; the calls after it then set the columns whose
    // meaning depends on the format.
    SqlRow row = maker.RowOf(record);
    SetVoucherNumber(row, record);
    SetParties(row, record);
    // Either case of the letter marks the line, but the column gets a capital "V".
    const bool isUtilityBill = record[invoice::SPACE].PlainText().startsWith(u'V', Qt::CaseInsensitive);
    row.Set("BAN", ban);
    row.Set("PUB_INVO_MK", isUtilityBill ? "V" : "");
    row.Set("CREATE_DATE", common::gRocToday);
    return row;
}

/// The earlier layout has fixed widths and lacks the last field, CAR_TYPE.
bool IsOldUsedVehicleFile(const QStringList& lines) {
    // `std::all_of` is true for no lines, so an empty file has to be ruled out first. A single
    // line of another length, or with a separator, makes the whole file count as the current
    // layout.
    return !lines.isEmpty() && std::all_of(lines.begin(), lines.end(), [](const QString& line) {
        return components::CharacterCount(line) == kUsedVehicleLayout["CAR_TYPE"].StartPos &&
               !line.contains(components::kColumnSeparator);
    });
}

// The old line ends exactly where CAR_TYPE starts, so the appended digit falls into that field.
// The columns are cut at full width and not trimmed, because the result is then parsed with
// `ExactSizes`.
QString ToCurrentUsedVehicleLine(const QString& oldLine) {
    const QString line = oldLine + '1';  // a passenger car
    QStringList columns;
    for (const components::TParsingFieldDef& field : kUsedVehicleLayout.FieldDefs()) {
        columns << components::CharactersOf(line, field.StartPos, field.Size).toString();
    }
    return columns.join(components::kColumnSeparator);
}

// The old layout has to be recognised from the raw lines, before parsing. Converted and current
// lines then go through the same parse and the same size checks.
LoadedFile LoadUsedVehicles(const QString& path, const QString& /*ban*/) {
    QStringList lines = RecordFile::LoadLines(path, kUsedVehicleLayout);
    if (IsOldUsedVehicleFile(lines)) {
        platform::ShowMessage("舊乘人小汽車及機車進項資料長度為舊版格式，將轉為新版格式後匯入。");
        std::transform(lines.begin(), lines.end(), lines.begin(), ToCurrentUsedVehicleLine);
    }
    return RecordFile::Parse(components::EncodeRecordLines(lines), path, kUsedVehicleLayout,
                             RowChecks::ExactSizes);
}

std::optional<SqlRow> UsedVehicleRow(const Record& record, RowMaker& maker) {
    const QString ban = TextOf(record["SELLER_BAN"]);
    if (!maker.Business(ban)) {
        throw Refusal(StrangerText(maker, ban));
    }
    if (!maker.Covers(ban)) {
        return std::nullopt;
    }
    SqlRow row = maker.RowOf(record);
    // `MapCounty` reads the code from the row, so `RowOf` must have filled it before.
    MapCounty(row);
    SetTrackAndNumber(row, "INVO_NO", InvoiceNumberOf(record["INVO_TRACK_NO"], maker));
    row.Set("BAN", ban);
    row.Set("DATA_YYMM_X5", TextOf(record["DATA_YM"]));
    row.Set("O_C_OWNER_NAME", "");
    row.Set("CREATE_DATE", common::gRocToday);
    return row;
}

// Each amount must consist of digits alone: a minus sign or a decimal point refuses the file, with
// the record and the amount named in the message.
std::optional<SqlRow> AuctionRow(const Record& record, RowMaker& maker) {
    using Amount = std::pair<const char*, const char*>;
    for (const auto& [field, name] : {Amount{"AUC_AMT", "拍定或承受價額"}, Amount{"PRS_AMT", "進項憑證金額"},
                                      Amount{"PRS_TAX", "得扣抵進項稅額"}}) {
        if (!common::IsDigits(record[field].AsString())) {
            throw Refusal(
                QString("第 %1 筆資料的%2有誤，請修正後重新匯入!").arg(maker.recordNumber).arg(name));
        }
    }
    SqlRow row = maker.RowOf(record);
    row.Set("CREATE_DATE", common::GetRocToday());
    return row;
}

}  // namespace

// The loader checks no sizes because lines may lack their blank fields at the end; `InvoiceRow`
// checks the length itself. It throws its refusals and shows nothing, as `rowsOnAnyThread`
// requires.
constexpr ImportKind kInvoiceImport{
    .layout = common::kInvoiceLayout,
    .subject = "進銷項資料",
    .table = kInvoiceTable,
    .serialColumn = "SERIAL_NO_N7",
    .coversBranches = true,
    .withoutBasicData = kWithoutBasicData,
    .load = Load<common::kInvoiceLayout, RowChecks::None>,
    .question = kReplaceAllQuestion,
    .toRow = InvoiceRow,
    .rowsOnAnyThread = true,
};

// The message about the old layout comes from the loader and not from `toRow`, so the rows may
// still be made on another thread.
constexpr ImportKind kUsedVehicleImport{
    .layout = kUsedVehicleLayout,
    .subject = "舊乘人小汽車及機車進項資料",
    .table = kUsedVehicleTable,
    .serialColumn = "SERIAL_NO_N7",
    .coversBranches = true,
    .withoutBasicData = kWithoutBasicData,
    .load = LoadUsedVehicles,
    .question = kReplaceAllQuestion,
    .toRow = UsedVehicleRow,
    .rowsOnAnyThread = true,
};

// The old rows may stay, in which case ITEM_NO goes on from theirs. Branches are not covered.
constexpr ImportKind kAuctionImport{
    .layout = common::kAuctionLayout,
    .subject = "法院拍賣進項資料",
    .table = kAuctionTable,
    .serialColumn = "ITEM_NO",
    .withoutBasicData = "統編：%1\r\n營業人基本資料檔找不到此營業人資料,請設定好基本資料後再執行匯入作業 !!",
    .load = Load<common::kAuctionLayout, RowChecks::ExactSizes>,
    .mayAppend = true,
    .toRow = AuctionRow,
    .rowsOnAnyThread = true,
};

}  // namespace transfer
