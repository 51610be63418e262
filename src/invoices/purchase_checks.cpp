/*
 * Decides whether a keyed-in purchase may be saved, must be refused, or may be saved if the user
 * insists. CheckPurchase first looks for numbers that were entered before, then runs the audit's
 * rules. FindCheckCodes yields numeric codes, and ReportCheckCodes gets them together with the
 * caption table and the local ReportCheckCode, which turns a finding into a refusal or a question.
 * A refusal from the rules outranks the answer about a repeated number.
 */
#include "invoices/purchase_checks.h"

#include "common/text.h"
#include "common/work_period.h"

namespace invoices {

namespace {

using namespace rules::invoice_code;

// A year and month of the ROC calendar: 105 is 2016, so this is January 2016.
constexpr QStringView kFirstCarrierMonth = u"10501";
/// Before this day a purchase could go without a deduction code.
constexpr QStringView kDeductionCodeRequiredFrom = u"0950101";

// Gives a code its caption and the column that the message belongs to. Rows without a third value
// name no column.
constexpr CheckCaption PurchaseCheckCaptions[] = {
    {kFormat, "[格式代號]", "FORMAT_CD"},
    {kRegistrationNo, "[稅籍編號]"},
    {kPeriod, "[開立年月份]", "DATA_YYMM_X5"},
    {kBuyer, "[買受人統編]"},
    {kRangeEnd, "[發票迄號]"},
    {kSeller, "[銷售人統編]", "SELLER_BAN"},
    {kSummaryCount, "[彙總張數]", "SUMY_COPY"},
    {kTrack, "[發票字軌]", "INVO_TRACK"},
    {kInvoiceNo, "[發票字軌號碼]", "INVO_B_NO"},
    {kOtherVoucher, "[其他憑證]", "OTH_VOUCH_NO"},
    {kTax, "[營業稅額]", "BUSI_TAX_N10"},
    {kLevyType, "[課稅別]", "LEVY_TP"},
    {kTaxOfLevyType, "[營業稅額]", "BUSI_TAX_N10"},
    {kDeductionCode, "[扣抵代號]", "CREDIT_DED_CD"},
    {kSpecialRate, "[特種稅額稅率]"},
    {kSummaryMark, "[彙加註記]", "SUMY_MK"},
    {kCustomsMode, "[通關方式]"},
    {kCustomsNo, "[海關代徵營業稅繳納證號碼資料格式]", "CS_COLL_VAT_NO"},
    {kInvoiceOrVoucher, "[發票號碼與其他憑證擇其一輸入]", "INVO_TRACK"},
    {kVoucherMissing, "[其他憑證資料未輸入]"},
    {kAverageTax, "[平均營業稅應不大於500元]", "BUSI_TAX_N10"},
    {kCustomsLevyType, "[課稅別]", "LEVY_TP"},
    {kSellerNotInBusiness, "", "OTH_VOUCH_NO"},
    {kTaxBase, "[營業稅稅基]", "SALE_AMT_N12"},
    {kTaxNotAllowed, "[稅額]"},
    {kTaxOffByOne, "[稅額誤差在壹元以內]"},
    {kCustomsNoLength, "[海關代徵營業稅繳納證號碼]", "CS_COLL_VAT_NO"},
    {kTaxOffByTen, "[稅額誤差在10元以內]", "BUSI_TAX_N10"},
    {kCarrierNo, "[公用事業載具流水號]"},
    {kInvoiceOrCarrier, "[發票號碼與公用事業載具流水號擇其一輸入]"},
    {kTaxMissing, "[營業稅額] "},
};

Verdict AskAboutRepeat(const QString& what, const QString& column) {
    return AskToForce("輸入資料有誤:" + what + "已有輸入!是否強迫存檔?", column);
}

// Stops at the first repeat. The voucher's ownSerial goes to each lookup, since a row that is
// being changed would otherwise meet its own number.
Verdict CheckRepeats(const Voucher& purchase) {
    const QString ban = purchase.Text("BAN");
    const QString format = purchase.Text("FORMAT_CD");
    // Customs formats are told apart by the customs number alone, so this branch returns before
    // the invoice and carrier lookups.
    if (rules::IsCustomsFormat(format.toInt())) {
        const bool repeated =
            !purchase.IsBlank("CS_COLL_VAT_NO") &&
            database::IsCsCollVatNoUsed(ban, purchase.Text("CS_COLL_VAT_NO"), format, purchase.ownSerial);
        return repeated ? AskAboutRepeat("海關代徵營業稅繳納證號碼", "CS_COLL_VAT_NO") : Verdict();
    }
    if (!purchase.IsBlank("INVO_TRACK") &&
        !database::FindOverlappingInvoiceRange(purchase.Range(), format, purchase.ownSerial).isEmpty()) {
        return AskAboutRepeat("發票號碼", "INVO_B_NO");
    }
    // Another voucher's number is looked up only where it is a carrier number; in other formats a
    // repeat passes.
    if (TakesCarrierNumber(format, purchase.Text("DATA_YYMM_X5")) && !purchase.IsBlank("OTH_VOUCH_NO") &&
        database::IsOthVouchNoUsed(ban, purchase.Text("OTH_VOUCH_NO"), format, purchase.ownSerial)) {
        return AskAboutRepeat("公用事業載具流水號", "OTH_VOUCH_NO");
    }
    return {};
}

/// Whether the code may be right in practice, so that the user may save in spite of it.
bool CanBeForced(int code, const Voucher& purchase) {
    switch (code) {
        // For formats 21, 23 and 25 a blank or zero seller is refused; a seller that is filled in
        // but faulty can be forced.
        case kSeller:
            return !purchase.Holds("FORMAT_CD", {u"21", u"23", u"25"}) ||
                   !common::IsZeroOrBlank(purchase.Text("SELLER_BAN"));
        case kTrack:
            return !purchase.IsBlank("INVO_TRACK");
        case kDeductionCode:
            // Depends on today's date, not the voucher's. A code that is filled in but wrong is
            // refused on any day.
            return purchase.IsBlank("CREDIT_DED_CD") && common::gRocToday < kDeductionCodeRequiredFrom;
        case kOtherVoucher:
        case kTax:
        case kTaxBase:
        case kTaxOffByOne:
        case kCustomsNoLength:
            return true;
        default:
            return false;
    }
}

Verdict ReportCheckCode(const CheckCaption& finding, const Voucher& purchase) {
    const QString caption = finding.caption;
    // Asked here with its own wording, because the default in CanBeForced would refuse it.
    if (finding.code == kTaxOffByTen) {
        return AskToForce(caption + "請檢視輸入資料,是否強迫存檔?", finding.column);
    }
    if (finding.code == kPeriod) {
        return Refuse(caption + kWrongInput +
                          "．\r\r請確認該進項憑證是否已超過提出申報扣抵年限。(營業稅法施行細則29條)",
                      finding.column);
    }
    return CanBeForced(finding.code, purchase) ? finding.Ask() : finding.Refuse();
}

}  // namespace

// Compares months as text, which needs five digits with a leading zero: "09912" sorts before
// "10501", but "9912" would sort after it.
bool TakesCarrierNumber(QStringView formatCode, QStringView month) {
    return formatCode == u"25" && month >= kFirstCarrierMonth;
}

Verdict CheckPurchase(const Voucher& purchase, const rules::RuleContext& context) {
    // After a No to a repeated number, the user still hears what else is wrong.
    const Verdict repeats = CheckRepeats(purchase);
    const Verdict format =
        ReportCheckCodes(FindCheckCodes(purchase, context), purchase, PurchaseCheckCaptions, ReportCheckCode);
    // When the rules pass, the answer about the repeat still decides, so a No there keeps the
    // purchase from being saved.
    return format.allowed ? repeats : format;
}

}  // namespace invoices
