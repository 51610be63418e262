#include "rules/tax_checks.h"

#include <cstdlib>

#include "common/amounts.h"
#include "common/identity.h"
#include "rules/invoice/codes.h"

namespace rules {

namespace {

namespace code = invoice_code;

constexpr int kPercent = 100;
constexpr int64_t kInvoiceTolerance = 1;
constexpr int64_t kCustomsTolerance = 10;

bool IsOneOf(int64_t format, std::initializer_list<int> formats) {
    return std::ranges::find(formats, format) != formats.end();
}

bool IsPurchaseInvoice(int64_t format) {
    return IsOneOf(format, {21, 22, 25, 26, 27});
}

/// Judges a tax that is not the expected one. It may still be right when it was worked back from the total.
int JudgeDifference(int64_t tax, int64_t expected, int64_t contained, int64_t tolerance, int nearMiss) {
    const int64_t difference = tax - expected;
    if (tax == 0 || difference > tolerance) {
        return code::kTax;
    }
    if (difference >= -tolerance) {
        return tax == contained ? 0 : nearMiss;
    }
    const int64_t offContained = std::abs(tax - contained);
    const bool near = nearMiss == code::kTaxOffByOne ? offContained == tolerance : offContained <= tolerance;
    return near ? nearMiss : code::kTax;
}

/// Customs cut the tax off where everybody else rounds it.
int CheckCustomsTax(const TaxedAmount& figures) {
    const auto [rate, tax, amount] = figures;
    const int64_t expected = common::MulDivTrunc(amount, rate, kPercent);
    if (tax == expected) {
        return 0;
    }
    const int64_t contained = common::MulDivTrunc(amount + tax, rate, kPercent + rate);
    return JudgeDifference(tax, expected, contained, kCustomsTolerance, code::kTaxOffByTen);
}

/// A return or a sale without tax, although its amount calls for some.
int JudgeMissingTax(int64_t format, const TaxedAmount& figures) {
    if (figures.amount == kLargestUntaxedAmount && IsOneOf(format, {23, 24, 31, 33, 34, 36})) {
        return 0;
    }
    if (IsOneOf(format, {23, 24, 29, 33, 34})) {
        return figures.amount <= kLargestUntaxedAmount ? 0 : code::kTaxMissing;
    }
    return figures.amount > 0 && figures.rate > 0 ? code::kTaxNotAllowed : code::kTax;
}

int CheckTaxableTax(int64_t format, const TaxedAmount& figures) {
    if (format == kCustomsPaymentFormat) {
        return CheckCustomsTax(figures);
    }
    const auto [rate, tax, amount] = figures;
    const int64_t expected = TaxOnNet(amount, rate);
    if (tax == expected) {
        return 0;
    }
    if (tax == 0 && !IsPurchaseInvoice(format)) {
        return JudgeMissingTax(format, figures);
    }
    return JudgeDifference(tax, expected, TaxInGross(amount + tax, rate), kInvoiceTolerance,
                           code::kTaxOffByOne);
}

}  // namespace

int64_t DigitsToInt64(QStringView text, int64_t fallback) {
    return common::IsDigits(text) ? common::TryToInt(text).value_or(fallback) : fallback;
}

bool CheckBanField(QStringView text, bool required) {
    return common::IsZeroOrBlank(text) ? !required : common::CheckBan(text);
}

int64_t TaxOnNet(int64_t net, int rate) {
    return common::MulDivRound(net, rate, kPercent);
}

int64_t TaxInGross(int64_t gross, int rate) {
    return common::MulDivRound(gross, rate, kPercent + rate);
}

int64_t NetOfGross(int64_t gross, int rate) {
    return common::MulDivRound(gross, kPercent, kPercent + rate);
}

int CheckTaxByFormat(QStringView format, QStringView levyType, bool lenient, const TaxedAmount& figures) {
    const int64_t number = DigitsToInt64(format);
    if (!IsPurchaseFormat(number) && !IsSalesFormat(number)) {
        return code::kTax;
    }
    if (levyType == u"1") {
        return CheckTaxableTax(number, figures);
    }
    if (lenient && IsPurchaseInvoice(number) && figures.tax != 0 && TaxMatchesAmount(figures)) {
        return 0;
    }
    if (common::IsInStrArray(levyType, {u"2", u"3", u"4", u"D", u"F"})) {
        return figures.tax == 0 ? 0 : code::kTaxNotAllowed;
    }
    return code::kTax;
}

bool TaxMatchesAmount(const TaxedAmount& figures) {
    return figures.tax == TaxOnNet(figures.amount, figures.rate);
}

bool CheckLevyTax(bool lenient, QStringView levyType, const TaxedAmount& figures) {
    if (!lenient) {
        return TaxMatchesAmount(figures);
    }
    if (levyType == u"1") {
        return figures.tax != 0 && figures.tax <= TaxOnNet(figures.amount, figures.rate);
    }
    return figures.tax == 0;
}

}  // namespace rules
