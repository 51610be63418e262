/*
 * Turns one receipt record into a declaration sheet with a receipt block. ReceiptCopyReport takes
 * the form from the record, adds what the database knows of the business and the county, and hands
 * everything to the shared sheet layout in a single call. FactsOf supplies the captioned lines of
 * the receipt block, which differ by form, and DeclarantOf the person who filed.
 */
#include "common/amounts.h"
#include "common/period.h"
#include "common/text.h"
#include "database/codes.h"
#include "database/letterhead.h"
#include "database/slip_texts.h"
#include "reports/forms/declaration_sheet.h"
#include "upload/receipts/receipt_texts.h"
#include "upload/ui/receipts/receipt_reports.h"

namespace upload {
namespace {

using components::Record;
using rules::FormKind;

// Six facts open the list and three close it; the form decides what stands between. Form 404 adds
// one, form 403 four and any other form two, which makes 10, 13 and 11 facts.
std::vector<reports::ReceiptFacts::Fact> FactsOf(const Record& receipt, FormKind form) {
    // A field that holds no number counts as 0, so its line still shows a figure.
    const auto count = [&](const char* field) {
        return common::FormatAmount(common::TryToInt(receipt[field].Trimmed()).value_or(0));
    };
    const bool is401 = form == FormKind::Form401;
    const bool is404 = form == FormKind::Form404;
    std::vector<reports::ReceiptFacts::Fact> facts{
        {"收件編號：", ReceiptNumber(receipt)},
        {"申報日期：", FilingDateText(receipt)},
        {"申報次數：", is401 ? receipt["FLG_TMS_X2"].AsString() : count("FLG_TMS_X2"), "次"},
        {"進銷項筆數：", count("P_S_ITEM_NUMS"), "筆"},
        {is404 ? "法院拍賣進項筆數：" : "法院拍賣進項資料筆數：", count("AUC_APLY_NUMS"), "筆"},
        {"零稅率銷售額筆數：", count("ZTX_S_ITEM_NUM"), "筆"}};
    if (is404) {
        facts.push_back({"直接扣抵件數：", count("DCRD_NUMS"), "件"});
    } else {
        facts.push_back({"營業人申報固定資產退稅清單筆數：", count("FAR_APLY_NUMS"), "筆"});
        facts.push_back(
            {"營業人購買舊乘人小汽車及機車進項憑證明細筆數：", receipt["MOTO_PS_NUMS"].AsString(), "筆"});
    }
    // These two come on top of the pair from the else branch above. DCRD_NUMS is the same field
    // that form 404 shows, here under a longer caption.
    if (form == FormKind::Form403) {
        facts.push_back({"兼營營業人採用直接扣抵法 附件表件數：", count("DCRD_NUMS"), "件"});
        facts.push_back(
            {"兼營營業人(含採用直接扣抵法) 營業稅額調整計算表筆數：", count("ADJU_TAX_NUMS"), "筆"});
    }
    // Amount and currency are fetched together because the currency takes the place of the unit,
    // where the counts have 筆 or 件.
    const database::PayAmountText paid = database::GetReceiptPayAmountText(
        receipt["ID_TP"].AsString(), receipt["PAID_TAX_N10"].Trimmed().toString());
    facts.push_back({"已納稅額：", paid.amount, paid.currency});
    facts.push_back(
        {"最後異動日期：",
         FilingTimeText(receipt, form == FormKind::Form403 ? TrailingBlank::Without : TrailingBlank::With)});
    facts.push_back({"製表日期：", common::GetRocTodayText()});
    return facts;
}

reports::Declarant DeclarantOf(const Record& receipt) {
    return {.selfFiling = receipt["DECL_MK"].AsString() == "1",
            .name = receipt["DECLNT"].AsString(),
            .idNumber = receipt["DECLNT_IDN"].AsString(),
            .areaCode = receipt["DECLNT_TEL_AREA_NO"].AsString(),
            .telephone = receipt["DECLNT_TEL_NO"].AsString(),
            .extension = receipt["DECLNT_TEL_EXT_NO"].AsString(),
            .registration = MaskedRegistration(receipt["DECLNT_CER"].Trimmed().toString())};
}

}  // namespace

// `ban` serves only to look up the business; the number on the sheet is the receipt's own BAN
// field.
reports::Document ReceiptCopyReport(const QString& ban, const Record& receipt) {
    const FormKind form = rules::FormKindOf(receipt["DATA_TP"].PlainText());
    const database::SqlRow business = database::ApplyerOrBlank(ban);
    const QString county = receipt["HSN_CD"].AsString();
    // A name from FormerCountyName wins, and the CT code table is asked only when there is none.
    // The name goes in front of the address, while the tax office is found by the county code
    // itself.
    QString countyName = FormerCountyName(county);
    if (countyName.isEmpty()) {
        countyName = database::GetCodeDescription("CT", county);
    }
    return reports::DeclarationForms({{
        .form = form,
        .purpose = reports::SheetPurpose::Receipt,
        .ban = receipt["BAN"].AsString(),
        .businessName = business.Text("BAN_NM_X30").trimmed(),
        .taxRegistrationNo = receipt["VAT_LOSN_X9"].AsString(),
        .responsiblePerson = business.Text("RESP_NM_X30"),
        .address = countyName + business.Text("BAN_ADDR_X100").trimmed(),
        .period = PeriodText(receipt),
        .invoiceCopies = common::FormatAmount(receipt["USE_INVO_COPY_N10"].AsInteger()),
        .VAT_FLG_MODE = receipt["VAT_FLG_MODE"].AsString(),
        .TOTAL_PAID_MK = receipt["TOTAL_PAID_MK"].AsString().toInt(),
        .columns = rules::LoadColumns([&](const QString& field) { return receipt[field].AsInteger(); }),
        .declarant = DeclarantOf(receipt),
        .receipt = {{FactsOf(receipt, form), database::TaxOfficeNameToday(county), StampDateText(receipt)}},
    }});
}

}  // namespace upload
