/*
 * Checks one field of a fixed-asset row at a time and answers with a message, empty when the field
 * passes. FixAssetsValidate trims the value and picks the rule by field; many rules also read the
 * row, because the voucher format decides which numbers are needed. The tax rule gets a code from
 * CheckTaxByFormat and may hand it to AskForceSave, which words its prompt with InvoiceCodeLabel.
 * SplitTaxIncludedAmount stands apart and changes the figures its caller passes in.
 */
#include "rules/fixed_asset_fields.h"

#include "common/identity.h"
#include "common/period.h"
#include "platform/prompter.h"
#include "rules/field_text.h"
#include "rules/invoice/codes.h"
#include "rules/tax_checks.h"

namespace rules {

namespace {

using common::IsBlank;
using common::IsInStrArray;

constexpr int64_t kLargestAmount = 999'999'999'999;
constexpr char kTrackMissing[] = "[發票字軌]不可為空白！";

bool NeedsInvoice(QStringView format) {
    return IsInStrArray(format, {u"21", u"25", u"26"});
}

bool AllowsOtherVoucher(QStringView format) {
    return IsInStrArray(format, {u"22", u"27"});
}

// The number is a parameter so that a caller can pass INVO_NO without its track. For formats 22
// and 27 only a filled number makes the row an invoice; for 21, 25 and 26 it is one even while the
// number is blank.
bool IsInvoice(const FixedAssetRow& row, QStringView invoiceNo) {
    return NeedsInvoice(row.Format_CD) || (AllowsOtherVoucher(row.Format_CD) && !IsBlank(invoiceNo));
}

QString ValidateVoucherPresent(const FixedAssetRow& row) {
    if (NeedsInvoice(row.Format_CD) && IsBlank(row.INVO_NO)) {
        return "[發票字軌號碼]不可為空白！";
    }
    // Refuses only a row with neither number; one with both is left to ValidateInvoiceNo.
    if (AllowsOtherVoucher(row.Format_CD) && IsBlank(row.INVO_NO) && IsBlank(row.OTH_VOUCH_NO)) {
        return "[發票號碼],[其他憑證] 請擇一輸入！";
    }
    return row.Format_CD == u"28" && row.CS_COLL_VAT_NO.isEmpty() ? "[海關代徵營業稅繳納證號碼]不可為空白！"
                                                                  : "";
}

QString ValidateVoucherDate(QStringView date, const RuleContext& context) {
    // The date must be whole before its period is cut off: "1130229" gives "11302".
    if (QString fault = ValidateRocDateField("[開立年月日]", date); !fault.isEmpty()) {
        return fault;
    }
    return context.IsClaimable(date.left(common::kPeriodLength)) ? ""
                                                                 : "[開立年月日]錯誤! 因為超過10年期限. ";
}

QString ValidateTrack(QStringView track, const FixedAssetRow& row, const RuleContext& context) {
    if (!IsInvoice(row, row.INVO_NO)) {
        return {};
    }
    if (track.isEmpty()) {
        return kTrackMissing;
    }
    return context.tracks->IsInvoiceTrackValid(track, row.INVO_YM, row.Format_CD) ? "" : "[發票字軌]有誤！";
}

QString ValidateInvoiceNo(QStringView number, const FixedAssetRow& row) {
    if (!IsInvoice(row, row.INVO_NO)) {
        return {};
    }
    // Zeros count as no voucher, so they may stand beside an invoice number.
    if (!common::IsZeroOrBlank(row.OTH_VOUCH_NO)) {
        return "若已輸入發票字軌號碼,則[其他憑證]須為空白!";
    }
    if (number.isEmpty()) {
        return "[發票號碼]不可為空白！";
    }
    return common::IsEightDigits(number) ? "" : "[發票號碼]需為 8 位數字!";
}

QString ValidateCustomsNo(QStringView entered) {
    const QString label = "[海關代徵營業稅繳納證號碼]";
    const QStringView number = common::Trim(entered);
    // A shorter number skips the two detailed tests and gets the length message; from four
    // characters on, `entered[2]` exists.
    if (number.size() >= kShortestCustomsNo) {
        // Only the right end is trimmed, so leading blanks are refused as well as inner ones.
        // After that the third character of `entered` is also the third of `number`.
        if (common::TrimRight(entered).contains(u' ')) {
            return label + "不能有空白!";
        }
        if (entered[2] == u'1') {
            return label + "第三位不可為1!";
        }
    }
    if (number.size() != kFullCustomsNo) {
        return label + "長度有誤!";
    }
    return common::IsAlphaNumeric(number) ? QString() : label + "只能為半形之英文或數字!";
}

QString ValidateOtherVoucher(const FixedAssetRow& row) {
    const QString number = common::Trim(row.OTH_VOUCH_NO);
    // Two leading capitals look like an invoice track: "AB123" is refused for them, "A1234" is
    // not.
    const bool beginsLikeInvoice = number.size() >= 2 && common::IsUpperLetters(number.left(2));
    const bool faulty = !common::IsAlphaNumeric(number) || beginsLikeInvoice;
    return AllowsOtherVoucher(row.Format_CD) && faulty ? "[其他憑證號碼]只能為半形之英文或數字!" : "";
}

QString ValidateNumber(const QString& label, QStringView value) {
    if (value.isEmpty()) {
        return label + "不可為空白！";
    }
    if (!common::IsDigits(value)) {
        return label + "資料含有非數字型態的資料！";
    }
    return DigitsToInt64(value, kLargestAmount + 1) > kLargestAmount ? label + "長度不可大於12！" : QString();
}

QString ValidateTax(const FixedAssetRow& row, int rate, bool ask) {
    // Without a format there is no tax rule to choose, so the row passes.
    if (row.Format_CD.isEmpty()) {
        return {};
    }
    // Text that is no number counts as 0 here; ValidateNumber reports it under the field's own
    // rule.
    const TaxedAmount figures = {.rate = rate,
                                 .tax = common::TryToInt(row.FIXED_ASSETS_TAX).value_or(0),
                                 .amount = common::TryToInt(row.FIXED_ASSETS_AMT).value_or(0)};
    const int code = CheckTaxByFormat(row.Format_CD, u"1", false, figures);
    // `ask` is tested before the call, so no box appears when it is false. When it is true,
    // AskForceSave has already told the user what is wrong, and the answer need only refuse the
    // row.
    return code == 0 || (ask && AskForceSave(code)) ? QString() : kCanNotSave.toString();
}

}  // namespace

QString FixAssetsValidate(FixedAssetField field, QStringView value, const FixedAssetRow& row,
                          const RuleContext& context) {
    // Only `value` is trimmed; rules that read the row, such as ValidateCustomsNo, get the text as
    // the row holds it.
    value = common::Trim(value);
    switch (field) {
        case FixedAssetField::CROSS_FIELD_1_X:
            return ValidateVoucherPresent(row);
        case FixedAssetField::INVO_YMD_X:
            return ValidateVoucherDate(value, context);
        case FixedAssetField::INVO_TRACK:
            return ValidateTrack(value, row, context);
        case FixedAssetField::INVO_TRACK_X:
            // Skips the two track characters, so formats 22 and 27 need a track only once a number
            // follows: "  12345678" with an empty track fails, an entirely blank INVO_NO passes.
            return value.isEmpty() && IsInvoice(row, row.INVO_NO.mid(2)) ? kTrackMissing : "";
        case FixedAssetField::INVO_NO_X:
            return ValidateInvoiceNo(value, row);
        case FixedAssetField::CS_COLL_VAT_NO_X:
            return row.Format_CD == u"28" ? ValidateCustomsNo(row.CS_COLL_VAT_NO) : QString();
        case FixedAssetField::OTH_VOUCH_NO_X:
            return ValidateOtherVoucher(row);
        case FixedAssetField::FIXED_ASSETS_NM_X:
            return value.isEmpty() ? "[內容摘要名稱]不可為空白！" : "";
        case FixedAssetField::FIXED_ASSETS_QTY_X:
            return ValidateNumber("[內容摘要數量]", value);
        case FixedAssetField::FIXED_ASSETS_AMT_X:
            return ValidateNumber("[內容摘要金額]", value);
        case FixedAssetField::FIXED_ASSETS_TAX_X:
            return ValidateNumber("[內容摘要稅額]", value);
        case FixedAssetField::FIXED_AMT_TAX_X:
            return ValidateTax(row, context.generalRate, true);
        case FixedAssetField::FIXED_AMT_TAX_C:
            return ValidateTax(row, context.generalRate, false);
        case FixedAssetField::FIXED_ASSETS_USE_X:
            return value.isEmpty() ? "[用途]不可為空白！" : "";
    }
    return {};
}

QString InvoiceCodeLabel(int64_t code) {
    using namespace invoice_code;
    constexpr int kDuplicateInvoiceNo = -24;
    static const QHash<int64_t, QString> kLabels = {
        {kFormat, "[格式代號]"},
        {kRegistrationNo, "[稅籍編號]"},
        {kPeriod, "[開立年月份]"},
        {kBuyer, "[買受人統編]"},
        {kRangeEnd, "[發票迄號]"},
        {kSeller, "[銷售人統編]"},
        {kSummaryCount, "[彙總張數]"},
        {kTrack, "[發票字軌]"},
        {kInvoiceNo, "[發票字軌號碼]"},
        {kOtherVoucher, "[其他憑證]"},
        {kTax, "[營業稅額]"},
        {kLevyType, "[課稅別]"},
        {kTaxOfLevyType, "[營業稅額]"},
        {kDeductionCode, "[扣抵代號]"},
        {kSpecialRate, "[特種稅額稅率]"},
        {kSummaryMark, "[彙加註記]"},
        {kCustomsMode, "[通關方式]"},
        {kCustomsNo, "[海關代徵營業稅繳納證號碼資料格式]"},
        {kInvoiceOrVoucher, "[發票號碼與其他憑證擇其一輸入]"},
        {kVoucherMissing, "[其他憑證資料未輸入]"},
        {kAverageTax, "[平均營業稅應不大於500元]"},
        {kDuplicateInvoiceNo, "[發票號碼重覆]"},
        {kCustomsLevyType, "[課稅別]"},
        {kTaxBase, "[營業稅稅基]"},
        {kTaxNotAllowed, "[稅額]"},
        {kTaxOffByOne, "[稅額誤差在壹元以內]"},
        {kCustomsNoLength, "[海關代徵營業稅繳納證號碼]"},
        {kTaxOffByTen, "[稅額誤差在10元以內]"},
    };
    // 12 and -12 both find the label of kTax; a code without a label gives an empty text.
    return kLabels.value(-std::abs(code));
}

bool AskForceSave(int64_t code) {
    using namespace invoice_code;
    using platform::Button;
    const auto ask = [code](const char* question) {
        return platform::MsgCustom({.text = InvoiceCodeLabel(code) + question,
                                    .kind = platform::MessageKind::Error,
                                    .buttons = {Button::Yes, Button::No},
                                    .destructive = true}) == Button::Yes;
    };
    // Only the codes listed here can be overridden. All others, 0 included, reach the default,
    // which informs the user and refuses, so a new code cannot be forced until it gets a case.
    switch (-std::abs(code)) {
        case kSeller:
        case kOtherVoucher:
        case kTax:
        case kTaxBase:
        case kTaxOffByOne:
        case kCustomsNoLength:
            return ask("輸入資料有誤,是否強迫存檔?");
        case kTaxOffByTen:
            return ask("請檢視輸入資料,是否強迫存檔?");
        default:
            platform::MsgError(InvoiceCodeLabel(code) + "輸入資料有誤");
            return false;
    }
}

void SplitTaxIncludedAmount(int64_t& amount, int64_t& tax, QStringView format) {
    if (amount > 0 && tax == 0 && AllowsOtherVoucher(format)) {
        // The tax is worked out from the full amount before that is reduced, so the sum of both
        // stays as keyed in: 105 with a tax of 5 becomes 100 and 5. Once the tax is not 0, a
        // second call changes nothing.
        tax = TaxInGross(amount, kStandardRate);
        amount -= tax;
    }
}

}  // namespace rules
