#pragma once

#include <cstdint>

// Whether a declared tax is close enough to amount x rate. `tolerance` is in dollars and `rate` in percent.
namespace rules {

/// The tax may be lower than computed, but higher only by the tolerance or by 0.5 %.
bool InputTaxWithinTolerance(int tolerance, int64_t amount, int64_t tax, int rate);

/// The tax may be higher than computed, but lower only by the tolerance or by 0.5 %.
bool OutputTaxWithinTolerance(int tolerance, int64_t amount, int64_t tax, int rate);

/// Off by no more than the tolerance or 0.5 %, in either direction.
bool TaxWithinTolerance(int tolerance, int64_t amount, int64_t tax, int rate);

/// Within the tolerance of the unrounded product.
bool TaxDiffWithinTolerance(int tolerance, int64_t amount, int64_t tax, int rate);

/// Within the tolerance of the rounded product.
bool RoundedTaxWithinTolerance(int tolerance, int64_t amount, int64_t tax, int rate);

/// `rate` percent of `amount`, rounded half away from zero.
int64_t PercentOf(int64_t amount, int64_t rate);

}  // namespace rules
