/*
 * Lays out the findings on used-vehicle vouchers as a paged error list and decides which codes
 * block. WriteUsedVehicleList walks records and findings side by side and gives each voucher with
 * a code two lines through AddVoucher, which fills the columns first and then marks those that
 * kMarks names. Trailer closes the list with the totals of vouchers and invoices. Both lines share
 * one layout, so a field of the second line is addressed by the name of the column above it.
 */
#include "audit/invoices/used_vehicle_list.h"

#include "audit/error_list.h"
#include "audit/invoices/voucher_file.h"
#include "common/amounts.h"
#include "common/layouts/fields.h"
#include "common/text.h"
#include "common/version_file.h"
#include "common/work_period.h"
#include "rules/voucher_rules.h"

namespace audit {

namespace {

using namespace rules::vehicle_code;
using common::field::Text;
using components::Record;
using components::RecordBuilder;

// clang-format off
constexpr auto kErrorFields = components::DefineFields({
    Text("HSN_CD", 6), Text("VAT_LOSN", 12), Text("SEQ_NO", 9), Text("DATA_YM", 8), Text("INVO_TRACK_NO", 14),
    Text("INVO_DATE", 9), Text("SALE_AMT", 14), Text("O_C_OWNER_BAN", 14), Text("BUY_DATE", 9),
    Text("BUYER_AMT", 14), Text("PRS_AMT", 14), Text("PT_CRD_PURCHS", 14), Text("VOUCH_TP", 22),
    Text("CAR_TYPE", 6), Text("PLACE_NO_N4", 8), Text("SPACE", 10)});
// clang-format on
constexpr components::RecordLayout kErrorLayout(kErrorFields, {.padByDisplayWidth = true});

constexpr qsizetype kRuleLength = 168;

/// A voucher takes two lines. The second has these fields below those columns.
constexpr std::pair<const char*, const char*> kSecondLine[] = {{"SELLER_BAN", "VAT_LOSN"},
                                                               {"CAR_NO", "INVO_TRACK_NO"},
                                                               {"S_ITEM_TAX", "SALE_AMT"},
                                                               {"PRS_TAX", "PRS_AMT"},
                                                               {"OTH_VOUCH_NM", "VOUCH_TP"}};

// Ties a finding code to a column to be marked. A code may have several entries, as
// kBoughtAfterSale has for both dates, and several codes may share a column. kInvoiceNotFound and
// kExceedsInvoice have none, since AddVoucher shows them with a plus sign instead.
struct Mark {
    int code;
    size_t line;  ///< From 0.
    const char* column;
};

// clang-format off
constexpr Mark kMarks[] = {
    {kCounty, 0, "HSN_CD"}, {kRegistrationNo, 0, "VAT_LOSN"}, {kSerialNo, 0, "SEQ_NO"}, {kPeriod, 0, "DATA_YM"},
    {kTrack, 0, "INVO_TRACK_NO"}, {kInvoiceNo, 0, "INVO_TRACK_NO"}, {kSaleDate, 0, "INVO_DATE"},
    {kSaleAmount, 0, "SALE_AMT"}, {kOwnerId, 0, "O_C_OWNER_BAN"}, {kOwnerIdLowerCase, 0, "O_C_OWNER_BAN"},
    {kBoughtAfterSale, 0, "INVO_DATE"}, {kBoughtAfterSale, 0, "BUY_DATE"}, {kPurchaseDate, 0, "BUY_DATE"},
    {kPurchasePrice, 0, "BUYER_AMT"}, {kInputAmount, 0, "PRS_AMT"}, {kPriceSplitMismatch, 0, "PRS_AMT"},
    {kDeductibleTax, 0, "PT_CRD_PURCHS"}, {kInputTaxMismatch, 0, "PT_CRD_PURCHS"}, {kVoucherKind, 0, "VOUCH_TP"},
    {kVehicleKind, 0, "CAR_TYPE"},

    {kSeller, 1, "VAT_LOSN"}, {kCarNo, 1, "INVO_TRACK_NO"}, {kCarNoLowerCase, 1, "INVO_TRACK_NO"},
    {kOutputTax, 1, "SALE_AMT"}, {kOutputTaxMismatch, 1, "SALE_AMT"}, {kInputTax, 1, "PRS_AMT"},
    {kInputAmountMismatch, 1, "PRS_AMT"}, {kVoucherName, 1, "VOUCH_TP"}, {kVehicleKind, 1, "CAR_TYPE"}};
// clang-format on

ErrorList::Header ListHeader(const rules::TBanRec& business) {
    // Looked up once for the whole list, not for every page.
    const QString contact = "統一編號: " + business.BAN + " (" + common::gWorkPeriod + ")     聯絡人電話：" +
                            ContactPhone(business.BAN);
    // The function returned is called after this one has ended, so it holds copies and no
    // reference to business.
    return [contact, name = business.Name](int page) {
        // clang-format off
        return PageBreak(page, "\r\n") + QStringList{
            common::VersionLine() + "                    ***  舊乘人小汽車及機車進項憑證明細資料檔審核錯誤清單  ***",
            "[QAVWR210] *** 網路申報審核系統 ***            ",
            HeaderLine(contact, "  PAGE:", page, 78),
            "公司名稱: " + name,
            "",
            "縣市  申報營業人  流水號   資料所  發票字軌號碼 銷售日期   銷售額      前手車主身分  購入日期   購入金額      進項金額       得扣抵         憑證別             車種 在  檔  ",
            "代號   稅籍編號            屬年月                                      證字號或統一                                                                            代號 位  置  ",
            "      銷售人統編                     車號號碼             銷項稅額         編號　                             進項稅額                      其他憑證名稱"};
        // clang-format on
    };
}

void AddVoucher(ErrorList& list, const Record& record, const UsedVehicleFindings::Voucher& voucher,
                int number) {
    std::array lines = {RecordBuilder(kErrorLayout), RecordBuilder(kErrorLayout)};
    CopyColumns(record, lines[0], true);
    // Set after CopyColumns, so that the county found by the audit stands in the column whatever
    // was copied there.
    lines[0].Set("HSN_CD", voucher.county).Set("PLACE_NO_N4", "   " + QString::number(number));
    for (const auto& [field, column] : kSecondLine) {
        lines[1].Set(column, common::Trim(record[field].PlainText()).toString());
    }
    for (const int64_t code : voucher.codes) {
        // These two concern the match with the invoices and not a single column, as the second
        // note in the trailer tells the reader. A voucher with either gets one plus sign, on its
        // first line.
        if (code == kInvoiceNotFound || code == kExceedsInvoice) {
            lines[0].Set("SPACE", "+");
        }
        // Goes through all the marks without stopping at the first match, because a code can have
        // more than one: kVehicleKind marks CAR_TYPE on both lines.
        for (const Mark& mark : kMarks) {
            if (mark.code == code) {
                MarkColumn(lines.at(mark.line), mark.column, IsVehicleCodeBlocking(code));
            }
        }
    }
    list.AddEntry(lines[0].Line());
    list.AddLine(lines[1].Line());
}

QStringList Trailer(const UsedVehicleFindings& findings, int listed) {
    // One comparison of the gross totals sets the unit for all four amounts. Vouchers of 10000 and
    // 500 against invoices of 9000 and 450 put the plus on each, as 10500 exceeds 9450; equal
    // totals put it on none. Since only claimed invoices are counted, a voucher whose invoice was
    // not found can tip the balance alone.
    const char* unit = findings.voucherSales.Gross() > findings.invoiceSales.Gross() ? " 元+" : " 元";
    const auto total = [unit](const char* label, int64_t amount) -> QString {
        constexpr qsizetype kWidth = 15;
        return label + common::PadLeft(common::FormatAmount(amount), kWidth) + unit;
    };
    // clang-format off
    return {
        RecordBuilder(kErrorLayout).Line(),
        QString(kRuleLength, u'='),
        QString(kRuleLength, u'-'),
        total("  舊乘人小汽車及機車進項憑證明細資料檔銷售額合計(T03_U)  ", findings.voucherSales.net),
        total("舊乘人小汽車及機車進項憑證明細資料檔銷項稅額合計(T03_U)  ", findings.voucherSales.tax),
        "",
        total("          銷售舊乘人小汽車及機車進銷項檔銷售額合計(TXT)  ", findings.invoiceSales.net),
        total("        銷售舊乘人小汽車及機車進銷項檔銷項稅額合計(TXT)  ", findings.invoiceSales.tax),
        "",
        "        備註：(1)加註[*]者，表示該欄項資料有誤，請核對原始憑證，釐正「登錄」錯誤資料，經核對無誤者仍可上傳網路申報。",
        "　　　　  　　(2)項次加註[+]者，表示舊乘人小汽車及機車進項憑證資料與進銷項明細資料有不一致，請核對銷項明細資料與舊乘人",
        "                 小汽車及機車進項憑證資料內容。\r\n",
        VoucherErrorTotal(listed)};
    // clang-format on
}

}  // namespace

// Names the codes that only warn, so every other one blocks, including a code added later until it
// is listed here. Lower case in a car number warns, but in an owner's id it blocks. The verdict
// and the marks in the list both depend on this answer.
bool IsVehicleCodeBlocking(int64_t code) {
    return code != kOutputTaxMismatch && code != kPriceSplitMismatch && code != kInputAmountMismatch &&
           code != kInputTaxMismatch && code != kCarNoLowerCase;
}

QString UsedVehicleListName(const BusinessAudit& audit) {
    // The audit previews the list by this name and WriteUsedVehicleList builds the path from it,
    // so both must take it from here. The business 12345678 gets 12345678_T03.
    return audit.Ban() + "_T03";
}

// The findings must come from these same records in the same order, with one entry for each, as
// they are matched by index alone.
void WriteUsedVehicleList(const BusinessAudit& audit, const components::RecordFile& records,
                          const UsedVehicleFindings& findings) {
    VoucherProgress progress("整理錯誤資料清單...\r已整理筆數：", records.RecordCount());
    ErrorList list(ErrorListPath(UsedVehicleListName(audit)), ListHeader(audit.context.business));
    int listed = 0;
    for (int index = 0; index < records.RecordCount(); ++index) {
        // Asked for before a voucher's two lines are added, not between them.
        list.EnsurePage();
        if (!findings.vouchers[index].codes.empty()) {
            // The number printed is the place in the file, counted from 1, not in the list: if
            // only the fifth record has codes, it shows 5 while listed becomes 1.
            AddVoucher(list, records[index], findings.vouchers[index], index + 1);
            ++listed;
        }
        progress.Advance();
    }
    // Added even when no voucher is listed, so a list without errors still shows the totals. It
    // needs the final count and so follows the loop.
    list.AddLines(Trailer(findings, listed));
    list.Save();
}

}  // namespace audit
