#pragma once

#include "audit/returns/filing.h"
#include "rules/declaration/adjustment.h"
#include "rules/declaration/cross_checks.h"

// The annual adjustment (.T07) that goes with the last form 403 of a year.
namespace audit {

/// Renames a file that ends in another period to ".T07.old", or to ".T07.old2" ... when that name is taken.
void RetireStaleAdjustment(const Filing& filing);

rules::AdjustmentFile StateOfAdjustmentFile(const Filing& filing);

/// The ratio and tax that the file's months add up to. All 0 when the file is missing or malformed, or the
/// business has no deduction method. Throws `ERtnIniErr` for an amount that is no number.
rules::TAdjuTax CalcAdjuTaxFromFile(const Filing& filing);

/// Audits the file, if there is one, and marks it when it passes. A file that fails is listed and shown, and
/// costs the invoice file its mark too.
bool CheckDataT07(const Filing& filing);

}  // namespace audit
