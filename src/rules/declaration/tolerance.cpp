/*
 * Compares a declared tax with amount times rate, in whole cents where the unrounded product
 * counts. The input and output rules accept one direction outright and leave the other to the
 * tolerance tests.
 */
#include "rules/declaration/tolerance.h"

#include <cstdlib>

#include "common/amounts.h"

namespace rules {
namespace {

constexpr int64_t kCents = 100;

/// By how many cents the declared tax exceeds the computed one.
int64_t ExcessCents(int64_t amount, int64_t tax, int rate) {
    // Amount 1010 at 5 % with a tax of 50 gives 5000 - 5050 = -50, half a dollar too little.
    return tax * kCents - amount * rate;
}

}  // namespace

int64_t PercentOf(int64_t amount, int64_t rate) {
    return common::MulDivRound(amount, rate, kCents);
}

bool TaxDiffWithinTolerance(int tolerance, int64_t amount, int64_t tax, int rate) {
    return std::abs(ExcessCents(amount, tax, rate)) <= tolerance * kCents;
}

bool RoundedTaxWithinTolerance(int tolerance, int64_t amount, int64_t tax, int rate) {
    return std::abs(tax - PercentOf(amount, rate)) <= tolerance;
}

bool TaxWithinTolerance(int tolerance, int64_t amount, int64_t tax, int rate) {
    // For a tax of 0 the tolerance does not help: the computed tax has to round to 0.
    if (tax == 0) {
        return PercentOf(amount, rate) == 0;
    }
    // 0.5 % of a dollar is half a cent.
    const bool withinHalfPercent = 2 * std::abs(ExcessCents(amount, tax, rate)) <= std::abs(tax);
    return withinHalfPercent || TaxDiffWithinTolerance(tolerance, amount, tax, rate);
}

bool InputTaxWithinTolerance(int tolerance, int64_t amount, int64_t tax, int rate) {
    return ExcessCents(amount, tax, rate) < 0 || TaxWithinTolerance(tolerance, amount, tax, rate);
}

bool OutputTaxWithinTolerance(int tolerance, int64_t amount, int64_t tax, int rate) {
    // The last test matters for a tax of 0, which TaxWithinTolerance judges without the tolerance:
    // amount 100 at 5 % passes here with a tolerance of 5.
    return ExcessCents(amount, tax, rate) > 0 || TaxWithinTolerance(tolerance, amount, tax, rate) ||
           TaxDiffWithinTolerance(tolerance, amount, tax, rate);
}

}  // namespace rules
