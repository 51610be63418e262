/*
 * Works out the tax to adjust from summed amounts, by the direct or the proportional method.
 * CalcAdjuTax derives the ratio, picks the method's formula and returns both results with the
 * sums. The column tables tie names to the members that each method needs. The formulas keep their
 * terms in Exact and round once, at the end.
 */
#include "rules/declaration/adjustment.h"

#include "common/amounts.h"

namespace rules {
namespace {

using Amounts = AdjustmentAmounts;

// Covers the four sums behind the ratio and the six that CalcAdjustTaxA reads; a new term there
// needs its column here.
constexpr AdjustmentColumn kDirectColumns[] = {
    {"TXL_S_AMT", &Amounts::TXL_S_AMT},         {"ZTX_S_AMT", &Amounts::ZTX_S_AMT},
    {"XMP_S_AMT", &Amounts::XMP_S_AMT},         {"SP_TAX_S_AMT", &Amounts::SP_TAX_S_AMT},
    {"PT_CRD_PURCHS", &Amounts::PT_CRD_PURCHS}, {"MJTXL_PT_CRD", &Amounts::MJTXL_PT_CRD},
    {"SJXMP_FAX", &Amounts::SJXMP_FAX},         {"SJXMP_BUY_SRV_TAX", &Amounts::SJXMP_BUY_SRV_TAX},
    {"BUY_SRV_AMT", &Amounts::BUY_SRV_AMT},     {"BUY_SRV_PYBL_TAX", &Amounts::BUY_SRV_PYBL_TAX},
};

constexpr AdjustmentColumn kProportionalColumns[] = {
    {"TXL_S_AMT", &Amounts::TXL_S_AMT},
    {"ZTX_S_AMT", &Amounts::ZTX_S_AMT},
    {"XMP_S_AMT", &Amounts::XMP_S_AMT},
    {"SP_TAX_S_AMT", &Amounts::SP_TAX_S_AMT},
    {"RATIO_CRD_PURCHS", &Amounts::RATIO_CRD_PURCHS},
    {"PT_CRD_PURCHS", &Amounts::PT_CRD_PURCHS},
    {"BUY_SERV_PRS_TAX", &Amounts::BUY_SERV_PRS_TAX},
    {"BUY_SRV_PYBL_TAX", &Amounts::BUY_SRV_PYBL_TAX},
};

/// Hundredths of a cent: a year of fourteen-digit amounts at that precision exceeds 64 bits.
using Exact = __int128;
constexpr Exact kPercent = 100;
// Holds two factors of 100, so that a ratio and the 5 % rate can both apply without a remainder.
constexpr Exact kDollar = kPercent * kPercent;
constexpr int kForeignServiceRate = 5;

int64_t ToDollars(Exact amount) {
    // Division cuts toward zero, so half a dollar is first added away from zero: 2.5 gives 3 and
    // -2.5 gives -3.
    return static_cast<int64_t>((amount + (amount < 0 ? -kDollar : kDollar) / 2) / kDollar);
}

Exact Share(int64_t amount, Exact percent) {
    // Share(200, 30) is 600000, that is 60 dollars. As `percent` is Exact, the product is already
    // formed in 128 bits.
    return amount * percent * kPercent;
}

}  // namespace

std::optional<AdjustmentMethod> MethodOfMark(QStringView DCRD_MK) {
    if (DCRD_MK == u"Y") {
        return AdjustmentMethod::Direct;
    }
    return DCRD_MK == u"N" ? std::optional(AdjustmentMethod::Proportional) : std::nullopt;
}

QString CodeOf(AdjustmentMethod method) {
    return method == AdjustmentMethod::Direct ? "0" : "1";
}

QString DcrdMarkToCode(QStringView DCRD_MK) {
    const auto method = MethodOfMark(DCRD_MK);
    // "Y" gives "0" and "N" gives "1"; any other mark gives a null string.
    return method ? CodeOf(*method) : QString();
}

std::span<const AdjustmentColumn> AdjustmentColumns(AdjustmentMethod method) {
    if (method == AdjustmentMethod::Direct) {
        return kDirectColumns;
    }
    return kProportionalColumns;
}

int64_t CalcAdjustTaxA(int ratio, const AdjustmentAmounts& sums) {
    // With ratio 30, PT_CRD_PURCHS 1000, MJTXL_PT_CRD 400, SJXMP_FAX 200, BUY_SRV_AMT 2000 and the
    // rest 0, the credit is 400 + 140 = 540, the foreign tax 2000 × 30 % × 5 % = 30, and the
    // result 490.
    const Exact creditAllowed = sums.MJTXL_PT_CRD * kDollar + Share(sums.SJXMP_FAX, kPercent - ratio);
    const Exact foreignTaxDue =
        sums.SJXMP_BUY_SRV_TAX * kDollar + Share(sums.BUY_SRV_AMT, ratio) * kForeignServiceRate / kPercent;
    return ToDollars(sums.PT_CRD_PURCHS * kDollar - creditAllowed + foreignTaxDue -
                     sums.BUY_SRV_PYBL_TAX * kDollar);
}

int64_t CalcAdjustTaxB(int ratio, const AdjustmentAmounts& sums) {
    // BUY_SERV_PRS_TAX takes the ratio but no 5 % rate, unlike BUY_SRV_AMT in the direct formula.
    return ToDollars(sums.PT_CRD_PURCHS * kDollar - Share(sums.RATIO_CRD_PURCHS, kPercent - ratio) +
                     Share(sums.BUY_SERV_PRS_TAX, ratio) - sums.BUY_SRV_PYBL_TAX * kDollar);
}

TAdjuTax CalcAdjuTax(AdjustmentMethod method, const AdjustmentAmounts& sums) {
    const int ratio =
        common::CalcNoCreditRate(sums.SP_TAX_S_AMT, sums.XMP_S_AMT, sums.ZTX_S_AMT, sums.TXL_S_AMT);
    const auto tax = method == AdjustmentMethod::Direct ? CalcAdjustTaxA : CalcAdjustTaxB;
    // The tax is not held at 0 and may be negative.
    return {sums, ratio, tax(ratio, sums)};
}

}  // namespace rules
