/*
 * Checks a used-vehicle voucher against the field rules and against the business's own resale
 * invoice, and looks up that invoice's amounts. CheckFields and CompareWithInvoice add their codes
 * to one Findings, which goes to ReportCheckCodes with the texts of kUsedVehicleFieldTexts, while
 * ConfirmVoucherError settles whether a code refuses or asks. FindResaleInvoice serves both the
 * check and LookUpResale, so both choose the invoice in the same way.
 */
#include "invoices/lists/used_vehicle_list.h"

#include <deque>

#include "common/text.h"
#include "common/work_period.h"
#include "database/entry_lookups.h"
#include "invoices/voucher.h"
#include "rules/tax_checks.h"
#include "rules/voucher_rules.h"

namespace invoices {
namespace {

using platform::SqlRow;
using namespace rules::vehicle_code;

// A mismatch code repeats the column of its plain field code, as with kOutputTax and
// kOutputTaxMismatch. They stay separate because ConfirmVoucherError refuses the one and only asks
// about the other.
constexpr CheckCaption kUsedVehicleFieldTexts[] = {
    {kRegistrationNo, "[稅籍編號]"},
    {kPeriod, "[所屬年月份]"},
    {kSeller, "[統一編號]"},
    {kTrack, "[發票字軌]", "INVO_TRACK"},
    {kInvoiceNo, "[發票號碼]", "INVO_NO"},
    {kSaleAmount, "[銷售額]", "SALE_AMT"},
    {kOutputTax, "[銷項稅額]", "S_ITEM_TAX"},
    {kBoughtAfterSale, "[請檢查銷售日期或購入日期]"},
    {kCarNo, "[車牌號碼]", "CAR_NO"},
    {kSaleDate, "[銷售日期]", "INVO_DATE"},
    {kOwnerId, "[前手車主身分證字號或統一編號]", "O_C_OWNER_BAN"},
    {kOwnerName, "[原車主名稱]", "O_C_OWNER_NAME"},
    {kPurchaseDate, "[購入日期]", "BUY_DATE"},
    {kPurchasePrice, "[購入金額]", "BUYER_AMT"},
    {kInputAmount, "[進項金額]", "PRS_AMT"},
    {kInputTax, "[進項稅額]", "PRS_TAX"},
    {kDeductibleTax, "[得扣抵進項稅額]", "PT_CRD_PURCHS"},
    {kVoucherKind, "[請輸入1~5的憑證別]", "VOUCH_TP"},
    {kVoucherName, "[憑證別為5需輸入其他憑證名稱]", "OTH_VOUCH_NM"},
    {kCounty, "[縣市代碼]"},
    {kOutputTaxMismatch, "[銷項稅額]", "S_ITEM_TAX"},
    {kPriceSplitMismatch, "[購入金額]", "BUYER_AMT"},
    {kInputAmountMismatch, "[進項金額]", "PRS_AMT"},
    {kInputTaxMismatch, "[進項稅額]", "PRS_TAX"},
    {kCarNoLowerCase, "車牌號碼", "CAR_NO"},
    {kOwnerIdLowerCase, "前手車主身分證字號或統一編號", "O_C_OWNER_BAN"},
    {kVehicleKind, "車種代號"},
};

/// An invoice of exactly that number is preferred to a range that holds it.
std::optional<SqlRow> FindResaleInvoice(const QString& ban, const QString& track, const QString& number) {
    // The number is the third parameter in both conditions, so one parameter list serves both. For
    // 12345610, a row that begins with that number is returned rather than one that runs from
    // 12345600 to 12345649.
    for (const char* match : {"? = INVO_B_NO", "? BETWEEN INVO_B_NO AND INVO_E_NO"}) {
        std::optional<SqlRow> invoice = database::dmQAV().dbQavWin.First(
            QString("SELECT SALE_AMT_N12, BUSI_TAX_N10, SUMY_MK, BUYER_BAN FROM QAVDB1_BUYSALE"
                    " WHERE BAN = ? AND INVO_TRACK = ? AND FORMAT_CD IN ('31', '32', '35') AND ") +
                match,
            {ban, track, number});
        if (invoice) {
            return invoice;
        }
    }
    return std::nullopt;
}

rules::TRtn CheckFields(const SqlRow& row, const rules::RuleContext& context) {
    // The views point into these strings, so they have to last until the check has returned. A
    // deque leaves its elements in place as it grows.
    std::deque<QString> texts;  // The voucher only looks at them.
    const auto text = [&](const char* column) -> QStringView { return texts.emplace_back(row.Text(column)); };
    const database::TBanRec& business = context.business;
    return rules::CheckUsedVehicleVoucher({.HSN_CD = business.HSN_CD,
                                           .SELLER_BAN = business.BAN,
                                           .VAT_LOSN = business.LOSN,
                                           .DATA_YM = text("DATA_YYMM_X5"),
                                           .INVO_TRACK = text("INVO_TRACK"),
                                           .INVO_NO = text("INVO_NO"),
                                           .CAR_NO = text("CAR_NO"),
                                           .INVO_DATE = text("INVO_DATE"),
                                           .SALE_AMT = text("SALE_AMT"),
                                           .S_ITEM_TAX = text("S_ITEM_TAX"),
                                           .O_C_OWNER_BAN = text("O_C_OWNER_BAN"),
                                           .O_C_OWNER_NAME = text("O_C_OWNER_NAME"),
                                           .BUY_DATE = text("BUY_DATE"),
                                           .BUYER_AMT = text("BUYER_AMT"),
                                           .PRS_AMT = text("PRS_AMT"),
                                           .PRS_TAX = text("PRS_TAX"),
                                           .PT_CRD_PURCHS = text("PT_CRD_PURCHS"),
                                           .VOUCH_TP = text("VOUCH_TP"),
                                           .OTH_VOUCH_NM = text("OTH_VOUCH_NM"),
                                           .CAR_TYPE = text("CAR_TYPE")},
                                          business, context);
}

/// The voucher must not claim a larger sale than its invoice shows.
void CompareWithInvoice(const SqlRow& row, const rules::RuleContext& context, rules::Findings& found) {
    const QString track = row.Text("INVO_TRACK");
    const QString number = row.Text("INVO_NO");
    const std::optional<int64_t> saleAmount = common::TryToInt(row.Text("SALE_AMT"));
    const std::optional<int64_t> outputTax = common::TryToInt(row.Text("S_ITEM_TAX"));
    // The comparison needs all four values; with one missing or unreadable, this step adds no
    // finding.
    if (common::IsBlank(track) || common::IsBlank(number) || !saleAmount || !outputTax) {
        return;
    }
    if (const std::optional<SqlRow> invoice = FindResaleInvoice(context.business.BAN, track, number)) {
        const int64_t invoiced = invoice->Int("SALE_AMT_N12");
        // For an invoice of 100000, a voucher of 100000 or less passes and one of 100001 adds
        // kSaleAmount.
        found.AddIf(invoiced < *saleAmount, kSaleAmount);
        // The limit is the tax worked out from the invoice amount, not the tax stored with the
        // invoice.
        found.AddIf(rules::TaxOnNet(invoiced, context.usedVehicleRate) < *outputTax, kOutputTax);
    }
}

Verdict ConfirmVoucherError(const CheckCaption& finding, const Voucher& voucher) {
    switch (finding.code) {
        case kTrack:
            // A blank track is refused outright; a keyed-in one that the rule doubts may be kept
            // if the user says so.
            return voucher.IsBlank("INVO_TRACK") ? finding.Refuse() : finding.Ask();
        case kOutputTaxMismatch:
        case kPriceSplitMismatch:
        case kInputAmountMismatch:
        case kInputTaxMismatch:
        case kCarNoLowerCase:
            return finding.Ask();
        // A code not named above refuses, which includes the two from CompareWithInvoice and any
        // added later.
        default:
            return finding.Refuse();
    }
}

}  // namespace

ResaleAmounts LookUpResale(const QString& track, const QString& number, const rules::RuleContext& context) {
    const std::optional<SqlRow> invoice = FindResaleInvoice(context.business.BAN, track, number);
    // A summary's amount is not that of this one invoice, so it counts as not found.
    if (!invoice || invoice->Text("SUMY_MK") == u"A") {
        return {};
    }
    const int64_t amount = invoice->Int("SALE_AMT_N12");
    if (!common::IsZeroOrBlank(invoice->Text("BUYER_BAN"))) {
        return {amount, invoice->Int("BUSI_TAX_N10")};
    }
    // An invoice to a consumer states its amount with the tax included.
    const int64_t net = rules::NetOfGross(amount, context.usedVehicleRate);
    // The tax is what remains, so net and tax add up to the invoice amount whatever the rounding.
    // At a rate of 5%, say, 10500 gives 10000 and 500.
    return {net, amount - net};
}

Verdict CheckUsedVehicleRow(const SqlRow& row, const rules::RuleContext& context) {
    rules::Findings found{CheckFields(row, context)};
    CompareWithInvoice(row, context, found);
    return ReportCheckCodes(found.codes, {row}, kUsedVehicleFieldTexts, ConfirmVoucherError);
}

void StampUsedVehicleRow(SqlRow& row, bool isNew, const rules::RuleContext& context) {
    const database::TBanRec& business = context.business;
    // This list keeps the registration number in VAT_LOSN, where StampListRow writes VAT_LOSN_X9.
    row.Set("VAT_LOSN", business.LOSN);
    row.Set("HSN_CD", business.HSN_CD);
    row.Set("CREATE_DATE", common::gRocToday);
    // Only a new voucher takes a number; an edited one keeps what is in its row.
    if (isNew) {
        row.Set("SERIAL_NO_N7", database::GetMotoPrsNewSeqNo(business.BAN));
    }
}

}  // namespace invoices
