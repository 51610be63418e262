#pragma once

#include "invoices/lists/list_findings.h"
#include "invoices/lists/list_rows.h"

// The vouchers of goods bought or taken over at a court or enforcement auction.
namespace invoices {

/// Shows the first fault of a keyed-in voucher; none can be overruled.
Verdict CheckAuctionRow(const platform::SqlRow& row, const rules::RuleContext& context);

/// Fills in what is not keyed in, but for the item number.
void StampAuctionRow(platform::SqlRow& row, const rules::RuleContext& context);

/// Whether a voucher with this `CREDIT_DED_CD` has a deduction use (`DEDU_CODE`).
bool AuctionHasDeductionUse(const QString& deductionCode);

}  // namespace invoices
