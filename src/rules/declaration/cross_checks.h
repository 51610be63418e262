#pragma once

#include "rules/declaration/facts.h"

// Single boxes of a declaration held against the statistics and the annual adjustment. Wherever a routine
// takes `consolidated`, that is true for a head office's return for all its units.
namespace rules {

/// True when a head office that files its branches' invoices declares zero-rate sales of that customs mode
/// which DIFFER from the statistics.
bool CheckZeroTaxTotal(const DeclarationFacts& facts, bool consolidated, const QString& PCTS_MODE,
                       int64_t declared);

/// Box 109 covers the tourist refunds of the business and its branches.
bool Check109_SH_REF(const DeclarationFacts& facts, int64_t box109);

/// The declared tax covers the tax of the cash-register and electronic invoices, with the tax of those
/// that were recorded tax-included taken out of their sum.
bool CheckSalesTaxTotal(const DeclarationFacts& facts, int64_t declared);

/// Box 18 and box 33 equal the statistics to the dollar, whatever their rate comes to.
bool CheckInputTaxField18(const DeclarationFacts& facts, int64_t tax);
bool CheckInputTaxField33(const DeclarationFacts& facts, int64_t tax);

/// What a form 403 claims for the annual adjustment, and the tax that the adjustment works out.
struct AdjustmentClaim {
    int64_t f105 = 0;
    int64_t f109 = 0;
    int64_t fAdjuTax = 0;
    bool consolidated = false;
};

// Boxes 105 and 109 against the adjustment tax and the tourist refunds. Each routine gives its messages,
// every one after a line break, or nothing when all agree or the return is a single unit's among several.

/// In the words of the entry form.
QString Check109And105WithAdjuTaxAndRefundTotal(const DeclarationFacts& facts, const AdjustmentClaim& claim);

/// In the words of a list of findings.
QString Check109And105FromT07_T04(const DeclarationFacts& facts, const AdjustmentClaim& claim);

enum class AdjustmentFile { Missing, Malformed, Present };

/// In the words of the audit, which has looked for the adjustment file beside the declaration.
QString Chk109And105WithT07_T04(const DeclarationFacts& facts, const AdjustmentClaim& claim,
                                AdjustmentFile file);

}  // namespace rules
