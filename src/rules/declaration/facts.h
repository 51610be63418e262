#pragma once

#include <array>

#include "database/applicants.h"
#include "database/statistics.h"

namespace rules {

/// Tax rates in percent, indexed by the codes below.
using TaxRates = std::array<int, 10>;

inline constexpr int kGeneralRate = 0;
inline constexpr int kHostessVenueRate = 1;
inline constexpr int kNightclubRate = 2;
inline constexpr int kCoreFinanceRate = 3;
inline constexpr int kReinsuranceRate = 4;
inline constexpr int kFivePercentRate = 5;
inline constexpr int kBankingRate = 6;
inline constexpr int kForeignFinanceRate = 9;

/// Values of PCTS_MODE: how a zero-rate sale left the country.
inline constexpr auto kNotThroughCustoms = "1";
inline constexpr auto kThroughCustoms = "2";

/// Everything outside a declaration that its rules look at. It is read once, so the rules need no database.
struct DeclarationFacts {
    database::TBanRec business;
    TaxRates rates{};
    /// The statistics of the business together with its branches, and those of the business alone.
    database::Statistics group;
    database::Statistics own;
    /// The comparisons with the statistics explain themselves in the program log.
    bool logComparisons = false;
};

/// Reads the facts as the databases hold them now.
DeclarationFacts LoadDeclarationFacts(const database::TBanRec& business);

/// Reads the rates from the code table again; the entry forms do so when they open.
void RefreshTaxRates();

}  // namespace rules
