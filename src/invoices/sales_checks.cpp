/*
 * Decides whether a keyed-in sale may be saved. CheckSale runs four checks that refuse outright,
 * then asks about an overlap that may be right, and last has RunFormatCheck apply the audit's
 * rules, whose codes ReportCheckCode turns into refusals or questions. CheckSaleNumbering stands
 * apart: it looks at three plain texts, returns a message code instead of a Verdict, and is not
 * called by CheckSale.
 */
#include "invoices/sales_checks.h"

#include "common/identity.h"
#include "invoices/formats.h"

namespace invoices {

namespace {

using namespace rules::invoice_code;

// Shares its codes with the purchase table but not all captions: kTaxOfLevyType is shown as the
// tax rate here, and kTaxBase as the sales amount.
constexpr CheckCaption SaleCheckCaptions[] = {
    {kFormat, "[格式代號]", "FORMAT_CD"},
    {kRegistrationNo, "[稅籍編號]"},
    {kPeriod, "[開立年月份]", "DATA_YYMM_X5"},
    {kBuyer, "[買受人統編]", "BUYER_BAN"},
    {kRangeEnd, "[發票迄號]", "INVO_E_NO"},
    {kSeller, "[銷售人統編]"},
    {kSummaryCount, "[彙總張數]"},
    {kTrack, "[發票字軌]", "INVO_TRACK"},
    {kInvoiceNo, "[發票字軌號碼]", "INVO_B_NO"},
    {kOtherVoucher, "[其他憑證]", "OTH_VOUCH_NO"},
    {kTax, "[營業稅額]", "BUSI_TAX_N10"},
    {kLevyType, "[課稅別]", "LEVY_TP"},
    {kTaxOfLevyType, "[稅率]", "BUSI_TAX_N10"},
    {kDeductionCode, "[扣抵代號]"},
    {kSpecialRate, "[特種稅額稅率]", "SP_TAX_RATE"},
    {kSummaryMark, "[彙加註記]", "SUMY_MK"},
    {kCustomsMode, "[通關方式]", "PCTS_MODE"},
    {kVoucherMissing, "[發票號碼與其他憑證擇其一輸入]", "INVO_TRACK"},
    {kAverageTax, "[平均營業稅應不大於500元]"},
    {kTaxBase, "[銷售金額]", "SALE_AMT_N12"},
    {kTaxNotAllowed, "[稅額]", "BUSI_TAX_N10"},
    {kSummaryMarkNotAllowed, "[30]"},
    // The sales rules do not find these four at present, but a sale names them as any other code.
    {-31, "[31]"},
    {kSummaryRest, "[32]"},
    {kSummaryCountAndRest, "[33]"},
    {kSummaryCountAndCustomsNo, "[34]"},
    {kTaxOffByOne, "[稅額誤差在壹元以內]", "BUSI_TAX_N10"},
    {kTaxMissing, "[營業稅額] ", "BUSI_TAX_N10"},
};

/// A blank or a voided invoice.
bool IsUnused(const Voucher& sale) {
    return sale.Holds("LEVY_TP", {u"D", u"F"});
}

// Applies to book formats only. Either half of the number, track or digits, is enough to start the
// lookup; a sale on another voucher's number has neither and passes.
Verdict CheckInBook(const Voucher& sale) {
    const QString format = sale.Text("FORMAT_CD");
    const bool hasInvoice = !sale.IsBlank("INVO_TRACK") || !sale.IsBlank("INVO_B_NO");
    if (IsBookFormat(format) && hasInvoice && !database::IsInvoiceInBuyInvo(sale.Range(), format)) {
        // ownSerial only picks the wording here: a row that has a serial already gets the first
        // text, a new one the second.
        return Refuse(
            sale.ownSerial ? "發票號碼不在已購買發票設定檔之範圍內" : "發票號碼不存在營業人購買發票登錄內",
            "INVO_B_NO");
    }
    return {};
}

// A blank buyer passes. Eight zeros are refused on a sale in use, while on an unused invoice they
// are left to CheckUnusedInvoice, which runs next.
Verdict CheckBuyer(const Voucher& sale) {
    const QString buyer = sale.Text("BUYER_BAN");
    if (!buyer.isEmpty() && buyer.size() < common::kBanLength) {
        return Refuse("[買受人統編]輸入資料有誤，請重新輸入。", "BUYER_BAN");
    }
    if (buyer == u"00000000" && !IsUnused(sale)) {
        return Refuse("[買受人統編]輸入資料有誤，應為空白，請修改。", "BUYER_BAN");
    }
    return {};
}

// Tests tax, sales amount and buyer in that order and reports the first that is filled in. Amounts
// may be blank or zero.
Verdict CheckUnusedInvoice(const Voucher& sale) {
    if (!IsUnused(sale)) {
        return {};
    }
    if (!common::IsZeroOrBlank(sale.Text("BUSI_TAX_N10"))) {
        return Refuse("作廢與空白發票的營業稅額不得大於零。", "BUSI_TAX_N10");
    }
    if (!common::IsZeroOrBlank(sale.Text("SALE_AMT_N12"))) {
        return Refuse("作廢與空白發票的銷售額不得大於零。", "SALE_AMT_N12");
    }
    return sale.IsBlank("BUYER_BAN") ? Verdict()
                                     : Refuse("作廢或空白發票的買受人統編應為空白。", "BUYER_BAN");
}

// Ends in a comma, so that the caller can add its request or question. Track AB with 12345600 and
// 12345649 reads "AB12345600~12345649".
QString OverlapText(const database::InvoiceRange& range, const QString& taken) {
    return "您輸入的發票字軌號碼（" + range.track + range.beginNo + "~" + range.endNo +
           "）有誤，與已經輸入的發票字軌號碼（" + taken + "）重覆，";
}

/// An overlap that cannot be right, such as a sale on a number that is declared blank.
Verdict CheckHardOverlap(const Voucher& sale) {
    if (sale.IsBlank("INVO_TRACK")) {
        return {};
    }
    // Searches by levy type, where CheckSoftOverlap searches by format code. The result is the
    // text of the range already taken, empty when there is none.
    const QString taken =
        database::FindOverlappingInvoiceRangeIn(sale.Range(), sale.Text("LEVY_TP"), sale.ownSerial);
    return taken.isEmpty() ? Verdict() : Refuse(OverlapText(sale.Range(), taken) + "請修改。", "INVO_B_NO");
}

/// One that can, such as an invoice with both taxable and exempt items.
Verdict CheckSoftOverlap(const Voucher& sale) {
    if (sale.IsBlank("INVO_TRACK")) {
        return {};
    }
    // Reached only after CheckHardOverlap has passed, so what is found here is left to the user's
    // judgement.
    const QString taken =
        database::FindOverlappingInvoiceRange(sale.Range(), sale.Text("FORMAT_CD"), sale.ownSerial);
    return taken.isEmpty() ? Verdict()
                           : AskToForce(OverlapText(sale.Range(), taken) + "是否強迫存檔？", "INVO_B_NO");
}

Verdict ReportCheckCode(const CheckCaption& finding, const Voucher& sale) {
    switch (finding.code) {
        case kBuyer:
            return IsUnused(sale) ? AskToForce("空白發票之買受人統編應空白，是否強迫存檔？", finding.column)
                                  : finding.Ask();
        case kTrack:
            // A missing track is refused, but one that is filled in and faulty can be forced.
            return sale.IsBlank("INVO_TRACK") ? finding.Refuse() : finding.Ask();
        case kOtherVoucher:
        case kTax:
        case kInvoiceOrVoucher:
        case kTaxOffByOne:
            return finding.Ask();
        // A code without a case above is refused, so a new code cannot be forced until it is
        // listed.
        default:
            return finding.Refuse();
    }
}

Verdict RunFormatCheck(const Voucher& sale, const rules::RuleContext& context) {
    rules::TRtn codes = FindCheckCodes(sale, context);
    const QString track = sale.Text("INVO_TRACK");
    // Adds a finding for format 34 without another voucher's number, but only if both lookups
    // fail: a track that is known for 34 passes here even when it is not valid in the sale's
    // month.
    if (sale.Holds("FORMAT_CD", {u"34"}) && sale.IsBlank("OTH_VOUCH_NO") &&
        !context.tracks->IsInvoiceTrackValid(track, sale.Text("DATA_YYMM_X5"), u"34") &&
        !context.tracks->IsInvoiceTrackKnown(track, u"34")) {
        codes.push_back(kTrack);
    }
    return ReportCheckCodes(codes, sale, SaleCheckCaptions, ReportCheckCode);
}

}  // namespace

QString CheckSaleNumbering(const QString& track, const QString& number, const QString& otherVoucher) {
    // Track and number go together: "AB" without a number gives ERR2322. Past this test, looking
    // at the number alone tells whether there is an invoice.
    if (track.isEmpty() != number.isEmpty()) {
        return "ERR2322";
    }
    // True when both are blank or both are filled in; exactly one of them is wanted.
    if (number.isEmpty() == otherVoucher.isEmpty()) {
        return "ERR2114";
    }
    return number.isEmpty() || common::IsEightDigits(number) ? QString() : "ERR2321";
}

Verdict CheckSale(const Voucher& sale, const rules::RuleContext& context) {
    // The first refusal ends the check, so nothing is asked about a sale that cannot be saved
    // anyway. CheckHardOverlap has to stay ahead of CheckSoftOverlap.
    for (const auto check : {CheckInBook, CheckBuyer, CheckUnusedInvoice, CheckHardOverlap}) {
        if (Verdict verdict = check(sale); !verdict.allowed) {
            return verdict;
        }
    }
    // After a No to the overlap, the user still hears what else is wrong.
    const Verdict overlap = CheckSoftOverlap(sale);
    const Verdict format = RunFormatCheck(sale, context);
    // A refusal by the rules hides the overlap's verdict; otherwise that verdict is the result,
    // and a No to the overlap still prevents saving.
    return format.allowed ? overlap : format;
}

}  // namespace invoices
