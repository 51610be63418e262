#pragma once

#include <optional>

#include "declarations/printouts/voucher_lists.h"
#include "rules/declaration/adjustment.h"

// The print dialogs of the data-entry program; all are modal. Without a preset, a dialog starts as it was
// last preset.

namespace declarations {

/// Purchases, sales, used vehicles, blank invoices and auctions.
void ShowVoucherListPrint(std::optional<VoucherList> preset = {});

enum class DeclarationPrintout { Declaration, Schedules };
void ShowDeclarationPrint(std::optional<DeclarationPrintout> preset = {});

/// The zero-tax-rate sales list and the fixed-asset refund list.
void ShowRefundListPrint();

/// The lists of agents and of businesses.
void ShowBasicDataPrint();

void ShowAdjustmentPrint(rules::AdjustmentMethod preset = rules::AdjustmentMethod::Proportional);

}  // namespace declarations
