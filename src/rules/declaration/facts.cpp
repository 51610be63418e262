/*
 * Gathers the business, tax rates and statistics into one snapshot for the rules.
 */
#include "rules/declaration/facts.h"

namespace rules {

DeclarationFacts LoadDeclarationFacts(const database::TBanRec& business) {
    DeclarationFacts facts;
    facts.business = business;
    facts.rates = database::dmQAV().taxRates;
    facts.group = database::Statistics::Load(database::GetBranchBans(business.BAN));
    // Taken from the group just loaded, so both sums rest on the same data.
    facts.own = facts.group.Of(business.BAN);
    facts.logComparisons = database::dmQAV().gLogAdmin;
    return facts;
}

// Facts loaded earlier keep their own copy of the rates.
void RefreshTaxRates() {
    database::dmQAV().LoadTaxRateTable();
}

}  // namespace rules
