#include "rules/voucher_rules.h"

#include "common/identity.h"
#include "common/period.h"
#include "rules/auction_fields.h"
#include "rules/field_text.h"
#include "rules/tax_checks.h"

namespace rules {

namespace {

using common::IsBlank;
using common::IsDigits;

constexpr qsizetype kLongestName = 20;
constexpr qsizetype kLongestAmount = 12;

/// The owner's own county, unless that has since been merged into a city.
bool IsCountyOf(QStringView county, const TBanRec& owner) {
    return county.size() == 1 && county == owner.HSN_CD &&
           common::MapMergedCountyCode(owner.HSN_CD) == county;
}

bool IsWorkPeriod(QStringView period, const RuleContext& context) {
    return period == context.workPeriod && context.IsClaimable(period);
}

bool IsDigitUpTo(QStringView text, char16_t last) {
    return text.size() == 1 && text.front() >= u'1' && text.front() <= last;
}

void CheckVehicleSale(const UsedVehicleVoucher& voucher, const TBanRec& owner, const RuleContext& context,
                      Findings& found) {
    using namespace vehicle_code;
    found.AddIf(!common::CheckBan(voucher.SELLER_BAN), kSeller);
    found.AddIf(!IsCountyOf(voucher.HSN_CD, owner), kCounty);
    found.AddIf(!context.IsRegisteredAs(voucher.SELLER_BAN, voucher.VAT_LOSN), kRegistrationNo);
    found.AddIf(!IsWorkPeriod(voucher.DATA_YM, context), kPeriod);
    found.AddIf(voucher.INVO_TRACK.size() != 2 || !common::IsUpperLetters(voucher.INVO_TRACK), kTrack);
    found.AddIf(!common::IsEightDigits(voucher.INVO_NO), kInvoiceNo);
    const int plate = common::CheckCarNo(common::Trim(voucher.CAR_NO));
    found.AddIf(plate == common::kCarNoMalformed, kCarNo);
    found.AddIf(plate == common::kCarNoLowerCase, kCarNoLowerCase);
}

void CheckVehicleOwnerAndDates(const UsedVehicleVoucher& voucher, const TBanRec& owner, Findings& found) {
    using namespace vehicle_code;
    const bool saleDateOk = common::IsValidPeriod(voucher.DATA_YM) && IsFullRocDate(voucher.INVO_DATE) &&
                            common::IsDateInPeriod(voucher.DATA_YM, voucher.INVO_DATE, owner.APPY_MK == u"1");
    found.AddIf(!saleDateOk, kSaleDate);

    if (!common::CheckBanOrIdNo(voucher.O_C_OWNER_BAN)) {
        found.Add(kOwnerId);
    } else if (!common::HasNoLowerCase(voucher.O_C_OWNER_BAN)) {
        found.Add(kOwnerIdLowerCase);
    }
    const QStringView name = common::Trim(voucher.O_C_OWNER_NAME);
    found.AddIf(name.isEmpty() || name.size() > kLongestName, kOwnerName);

    if (!IsFullRocDate(voucher.BUY_DATE)) {
        found.Add(kPurchaseDate);
    } else if (saleDateOk && voucher.BUY_DATE > voucher.INVO_DATE) {
        found.Add(kBoughtAfterSale);
    }
}

void CheckVehicleKinds(const UsedVehicleVoucher& voucher, Findings& found) {
    using namespace vehicle_code;
    if (IsDigitUpTo(voucher.VOUCH_TP, u'5')) {
        const qsizetype nameLength = CountNonBlanks(voucher.OTH_VOUCH_NM);
        found.AddIf((voucher.VOUCH_TP == u"5" && nameLength == 0) || nameLength > kLongestName, kVoucherName);
    } else {
        found.Add(kVoucherKind);
    }
    found.AddIf(!IsDigitUpTo(voucher.CAR_TYPE, u'6'), kVehicleKind);
}

void CheckVehicleAmounts(const UsedVehicleVoucher& voucher, int rate, Findings& found) {
    using namespace vehicle_code;
    const size_t codesBefore = found.codes.size();
    const auto read = [&found](QStringView text, int code) {
        found.AddIf(text.size() > kLongestAmount || !IsDigits(text), code);
        return DigitsToInt64(text);
    };
    const int64_t sale = read(voucher.SALE_AMT, kSaleAmount);
    const int64_t outputTax = read(voucher.S_ITEM_TAX, kOutputTax);
    const int64_t price = read(voucher.BUYER_AMT, kPurchasePrice);
    const int64_t inputAmount = read(voucher.PRS_AMT, kInputAmount);
    const int64_t inputTax = read(voucher.PRS_TAX, kInputTax);
    const int64_t deductible = read(voucher.PT_CRD_PURCHS, kDeductibleTax);
    if (found.codes.size() != codesBefore) {
        return;
    }
    found.AddIf(deductible != std::min(outputTax, inputTax), kDeductibleTax);
    found.AddIf(NetOfGross(sale + outputTax, rate) != sale, kOutputTaxMismatch);
    found.AddIf(price != inputAmount + inputTax, kPriceSplitMismatch);
    const int64_t netPrice = NetOfGross(price, rate);
    found.AddIf(std::abs(inputAmount - netPrice) > 1, kInputAmountMismatch);
    found.AddIf(std::abs(inputTax - TaxOnNet(netPrice, rate)) > 1, kInputTaxMismatch);
}

void CheckAuctionCase(const AuctionVoucher& voucher, Findings& found) {
    using namespace auction_code;
    found.AddIf(IsBlank(voucher.CB_NO_1), kCaseAuthority);
    found.AddIf(!IsDigits(voucher.CB_NO_2) || voucher.CB_NO_2 == u"000", kCaseYear);
    found.AddIf(IsBlank(voucher.CB_NO_3), kCaseWord);
    found.AddIf(!IsDigits(common::TrimRight(voucher.CB_NO_4)), kCaseNo);
    found.AddIf(IsBlank(voucher.GOODS_NAME), kGoodsName);
    found.AddIf(!common::CheckBan(voucher.OWNER_BAN), kOwnerBan);
    found.AddIf(IsBlank(voucher.OWNER_NAME), kOwnerName);
}

void CheckAuctionDates(const AuctionVoucher& voucher, bool monthly, Findings& found) {
    using namespace auction_code;
    if (!IsFullRocDate(voucher.AUC_DATE)) {
        found.Add(kSaleDate);
    } else if (voucher.AUC_DATE.first(common::kPeriodLength) > voucher.BL_YM) {
        found.Add(kSaleAfterPeriod);
    }
    if (!IsFullRocDate(voucher.CERT_DATE)) {
        found.Add(kCertificateDate);
    } else if (!common::CheckAuctionDate(voucher.BL_YM, voucher.CERT_DATE, monthly).isEmpty()) {
        found.Add(kCertificateOutOfRange);
    }
}

void CheckAuctionAmounts(const AuctionVoucher& voucher, Findings& found) {
    using namespace auction_code;
    found.AddIf(!IsDigits(voucher.AUC_AMT), kPrice);
    found.AddIf(!IsDigits(voucher.PRS_AMT), kInputAmount);
    found.AddIf(!IsDigits(voucher.PRS_TAX), kInputTax);
    if (!FnChkPRS_Tax(voucher.AUC_AMT, voucher.PRS_TAX).isEmpty()) {
        found.Add(kInputTaxMismatch);
    } else if (DigitsToInt64(voucher.PRS_AMT, -1) !=
               NonNegativeDifference(voucher.AUC_AMT, voucher.PRS_TAX).toLongLong()) {
        found.Add(kInputAmount);
    }
}

}  // namespace

TRtn CheckUsedVehicleVoucher(const UsedVehicleVoucher& voucher, const TBanRec& owner,
                             const RuleContext& context) {
    Findings found;
    CheckVehicleSale(voucher, owner, context, found);
    CheckVehicleOwnerAndDates(voucher, owner, found);
    CheckVehicleKinds(voucher, found);
    CheckVehicleAmounts(voucher, context.usedVehicleRate, found);
    return found.codes;
}

TRtn CheckAuctionVoucher(const AuctionVoucher& voucher, const TBanRec& owner, const RuleContext& context) {
    using namespace auction_code;
    Findings found;
    found.AddIf(!common::CheckBan(voucher.BAN), kBan);
    found.AddIf(!IsCountyOf(voucher.HSN_CD, owner), kCounty);
    found.AddIf(!context.IsRegisteredAs(voucher.BAN, voucher.VAT_LOSN_X9), kRegistrationNo);
    found.AddIf(!IsWorkPeriod(voucher.BL_YM, context), kPeriod);
    CheckAuctionCase(voucher, found);
    CheckAuctionDates(voucher, context.FilesMonthly(), found);
    CheckAuctionAmounts(voucher, found);
    found.AddIf(voucher.AUC_DATE > voucher.CERT_DATE, kCertificateBeforeSale);
    return found.codes;
}

}  // namespace rules
