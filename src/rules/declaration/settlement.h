#pragma once

#include "rules/declaration/boxes.h"
#include "rules/declaration/facts.h"

// The computed boxes of a declaration. Filling from the statistics and every recomputation on the entry
// forms go through these routines, so that their figures always pass the column rules.
namespace rules {

/// What box 50 should hold: the share of exempt and special-rate sales, land apart, in whole percent.
int64_t NoCreditRate(const Columns& columns);

/// What box 51 should hold under the proportional method: (45 + 47) x (1 - box 50).
int64_t ProportionalCredit(const Columns& columns);

/// What box 113 should hold, given boxes 111 and 112.
int64_t RefundLimit(FormKind kind, const Columns& columns, const TaxRates& rates);

/// The box that holds the output tax to be settled: 101 on form 401, otherwise 106.
int OutputTaxBox(FormKind kind);

/// Recomputes boxes 111 and 112 from the output tax and box 110.
void RecalcBalance(FormKind kind, Columns& columns);

/// Recomputes boxes 114 and 115 from boxes 112 and 113.
void RecalcRefund(Columns& columns);

/// Recomputes box 106 (0 on form 401) and boxes 110 to 115 from boxes 101 to 109, 23 and 47.
void RecalcTaxFields(FormKind kind, Columns& columns, const TaxRates& rates);

/// Recomputes everything that follows from the sales and purchase totals: boxes 50, 51 and 101 to 115,
/// keeping the entered boxes 105, 108 and 109.
void RecalcSettlement(FormKind kind, Columns& columns, const TaxRates& rates);

/// The boxes that add up to the total in box `number` (21-24, 44-47, 65, 66), as terms for `Columns::Sum`.
const std::vector<int>& TermsOfTotal(int number);

}  // namespace rules
