#pragma once

#include "rules/findings.h"
#include "rules/rule_context.h"

// The rules of the two kinds of input voucher that have a file of their own. As for invoices, the texts are
// views, every test runs, and the result holds one code for each failed test. `owner` is the business or
// branch that the voucher belongs to.
namespace rules {

/// A used car or motorcycle, bought from its former owner and sold on with an invoice.
struct UsedVehicleVoucher {
    QStringView HSN_CD;
    QStringView SELLER_BAN;
    QStringView VAT_LOSN;
    QStringView DATA_YM;
    QStringView INVO_TRACK;
    QStringView INVO_NO;
    QStringView CAR_NO;
    QStringView INVO_DATE;
    QStringView SALE_AMT;
    QStringView S_ITEM_TAX;
    QStringView O_C_OWNER_BAN;
    QStringView O_C_OWNER_NAME;
    QStringView BUY_DATE;
    QStringView BUYER_AMT;
    QStringView PRS_AMT;
    QStringView PRS_TAX;
    QStringView PT_CRD_PURCHS;
    QStringView VOUCH_TP;
    QStringView OTH_VOUCH_NM;
    QStringView CAR_TYPE;
};

namespace vehicle_code {

inline constexpr int kRegistrationNo = -2;
inline constexpr int kSerialNo = -3;
inline constexpr int kPeriod = -4;
inline constexpr int kSeller = -5;
inline constexpr int kTrack = -9;
inline constexpr int kInvoiceNo = -10;
inline constexpr int kSaleAmount = -28;
inline constexpr int kOutputTax = -29;
inline constexpr int kBoughtAfterSale = -36;
inline constexpr int kCarNo = -37;
inline constexpr int kSaleDate = -38;
inline constexpr int kOwnerId = -39;
inline constexpr int kOwnerName = -40;
inline constexpr int kPurchaseDate = -41;
inline constexpr int kPurchasePrice = -42;
inline constexpr int kInputAmount = -43;
inline constexpr int kInputTax = -44;
inline constexpr int kDeductibleTax = -45;
inline constexpr int kVoucherKind = -46;
inline constexpr int kVoucherName = -47;
inline constexpr int kCounty = -48;
inline constexpr int kOutputTaxMismatch = -49;
inline constexpr int kPriceSplitMismatch = -50;
inline constexpr int kInputAmountMismatch = -51;
inline constexpr int kInputTaxMismatch = -52;
inline constexpr int kInvoiceNotFound = -53;
inline constexpr int kExceedsInvoice = -55;
inline constexpr int kCarNoLowerCase = -56;
inline constexpr int kOwnerIdLowerCase = -57;
inline constexpr int kVehicleKind = -58;

}  // namespace vehicle_code

TRtn CheckUsedVehicleVoucher(const UsedVehicleVoucher& voucher, const TBanRec& owner,
                             const RuleContext& context);

/// Goods bought or taken over at an auction held by a court or an enforcement agency.
struct AuctionVoucher {
    QStringView HSN_CD;
    QStringView BL_YM;
    QStringView BAN;
    QStringView VAT_LOSN_X9;
    QStringView CB_NO_1;  ///< The enforcement case: authority, year, word and number.
    QStringView CB_NO_2;
    QStringView CB_NO_3;
    QStringView CB_NO_4;
    QStringView GOODS_NAME;
    QStringView OWNER_BAN;
    QStringView OWNER_NAME;
    QStringView AUC_DATE;
    QStringView AUC_AMT;
    QStringView CERT_DATE;
    QStringView PRS_AMT;
    QStringView PRS_TAX;
};

namespace auction_code {

inline constexpr int kBan = -1;
inline constexpr int kCounty = -2;
inline constexpr int kRegistrationNo = -3;
inline constexpr int kPeriod = -4;
inline constexpr int kCaseAuthority = -11;
inline constexpr int kCaseYear = -12;
inline constexpr int kCaseNo = -13;
inline constexpr int kOwnerBan = -15;
inline constexpr int kOwnerName = -16;
inline constexpr int kSaleDate = -17;
inline constexpr int kSaleAfterPeriod = -19;
inline constexpr int kCertificateDate = -20;
inline constexpr int kCertificateOutOfRange = -21;
inline constexpr int kCaseWord = -22;
inline constexpr int kGoodsName = -23;
inline constexpr int kPrice = -40;
inline constexpr int kInputAmount = -42;
inline constexpr int kInputTax = -46;
inline constexpr int kInputTaxMismatch = -47;
inline constexpr int kCertificateBeforeSale = -48;

}  // namespace auction_code

TRtn CheckAuctionVoucher(const AuctionVoucher& voucher, const TBanRec& owner, const RuleContext& context);

}  // namespace rules
