#pragma once

#include "rules/rule_context.h"

// What the rows of all lists share: their tables, numbers and stamps.
namespace invoices {

inline constexpr char kUsedVehicleTable[] = "QAVDB1_MOTOPRS";
inline constexpr char kAuctionTable[] = "QAVDB1_AUC_EVIDENCE";
inline constexpr char kZeroTaxTable[] = "QAVDB1_ZTX_S_AMT";
inline constexpr char kFixedAssetTable[] = "QAVDB1_FIXED_ASSETS_REFUND";

/// Gives a row of the auction, zero-tax-rate or fixed-asset list its business, the period and today's date.
void StampListRow(platform::SqlRow& row, const rules::RuleContext& context);

/// The `ITEM_NO`s of new rows: above every business's, and never one that was given out before.
class ItemNumbers {
public:
    explicit ItemNumbers(const char* table) : table_(table) {}

    int64_t Next();

private:
    const char* table_;
    int64_t iMaxNum_ = 0;
};

bool HasListRows(const char* table, const QString& ban);

/// Adds `rows` to a list, stamped and numbered from `firstItemNo`. The caller's transaction makes it all or
/// nothing.
void InsertListRows(const char* table, platform::SqlRows rows, int64_t firstItemNo,
                    const rules::RuleContext& context);

/// Only a business that deducts directly, and pays for itself, says what a purchase is used for.
bool StatesDeductionUse(const database::TBanRec& business);

}  // namespace invoices
