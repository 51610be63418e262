#pragma once

#include "invoices/lists/list_findings.h"
#include "invoices/lists/list_rows.h"

// The list of the fixed assets whose input tax a business wants refunded (固定資產退稅清單).
namespace invoices {

/// Reports the faults of a keyed-in row.
Verdict CheckFixedAssetRow(const platform::SqlRow& row, const rules::RuleContext& context);

/// Fills in what is not keyed in, but for the item number, and puts the use on one line as its file needs.
void StampFixedAssetRow(platform::SqlRow& row, const rules::RuleContext& context);

/// Offers to fill an empty list from the business's fixed-asset purchases and auction vouchers. After a
/// failure the list is still empty, so the offer comes again.
void OfferFixedAssetCopies(const rules::RuleContext& context);

// Each copy is all or nothing.

/// Replaces the business's list by one row for each of its fixed-asset purchases.
void CopyFixRefundDataFromQAVDB1_BUYSALE(const rules::RuleContext& context);
/// Adds one row for each of its auction vouchers for a fixed asset.
void CopyFixRefundDataFromQAVDB1_AUC_EVIDENCE(const rules::RuleContext& context, bool deleteFirst);

}  // namespace invoices
