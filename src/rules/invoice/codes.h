#pragma once

#include <cstdint>

namespace rules {

/// Voucher formats (格式代號): 21 to 29 are purchases, 31 to 38 sales.
constexpr bool IsPurchaseFormat(int64_t format) {
    return format >= 21 && format <= 29;
}

constexpr bool IsSalesFormat(int64_t format) {
    return format >= 31 && format <= 38;
}

/// Tax collected by customs, and its refund.
inline constexpr int kCustomsPaymentFormat = 28;
inline constexpr int kCustomsRefundFormat = 29;

/// The number of a customs receipt. One below the shortest length is not looked at any further.
inline constexpr int kFullCustomsNo = 14;
inline constexpr int kShortestCustomsNo = 4;

constexpr bool IsCustomsFormat(int64_t format) {
    return format == kCustomsPaymentFormat || format == kCustomsRefundFormat;
}

/// What can be wrong with a purchase or sales record. Some codes are added by the audit, not by a rule.
namespace invoice_code {

inline constexpr int kFormat = -1;
inline constexpr int kRegistrationNo = -2;
inline constexpr int kSerialNo = -3;
inline constexpr int kPeriod = -4;
inline constexpr int kBuyer = -5;
inline constexpr int kRangeEnd = -6;
inline constexpr int kSeller = -7;
inline constexpr int kSummaryCount = -8;
inline constexpr int kTrack = -9;
inline constexpr int kInvoiceNo = -10;
inline constexpr int kOtherVoucher = -11;
inline constexpr int kTax = -12;
inline constexpr int kLevyType = -13;
inline constexpr int kTaxOfLevyType = -14;
inline constexpr int kDeductionCode = -15;
inline constexpr int kSpecialRate = -16;
inline constexpr int kSummaryMark = -17;
inline constexpr int kCustomsMode = -18;
inline constexpr int kCustomsNo = -20;
inline constexpr int kInvoiceOrVoucher = -21;  ///< Both numbers are given, or neither.
inline constexpr int kVoucherMissing = -22;
inline constexpr int kAverageTax = -23;
inline constexpr int kBuyerNotInBusiness = -25;
inline constexpr int kCustomsLevyType = -26;
inline constexpr int kSellerNotInBusiness = -27;
inline constexpr int kTaxBase = -28;
inline constexpr int kTaxNotAllowed = -29;
inline constexpr int kSummaryMarkNotAllowed = -30;
inline constexpr int kSummaryRest = -32;
inline constexpr int kSummaryCountAndRest = -33;
inline constexpr int kSummaryCountAndCustomsNo = -34;
inline constexpr int kTaxOffByOne = -35;
inline constexpr int kCustomsNoLength = -36;
inline constexpr int kBuyerZeros = -37;
inline constexpr int kTaxOffByTen = -39;
inline constexpr int kVoucherDoubleByte = -40;
inline constexpr int kCarrierNo = -41;
inline constexpr int kInvoiceOrCarrier = -42;  ///< Both numbers are given, or neither.
inline constexpr int kCustomsSummaryCount = -43;
inline constexpr int kDuplicatePurchase = -60;
inline constexpr int kUnusedWithAmount = -70;
inline constexpr int kTaxNotDigits = -900;
inline constexpr int kAmountNotDigits = -901;
inline constexpr int kInvoiceNoNotDigits = -902;
inline constexpr int kRangeEndNotDigits = -903;
inline constexpr int kBuyerNotDigits = -904;
inline constexpr int kSellerNotDigits = -905;
inline constexpr int kTaxMissing = -906;
inline constexpr int kRuleFailed = -9999;

}  // namespace invoice_code

}  // namespace rules
