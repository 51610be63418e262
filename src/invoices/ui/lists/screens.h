#pragma once

#include "database/applicants.h"

// The entry screens of the lists that are filed beside the invoices.
namespace invoices {

// These open a child window of the shell. When the business has that window open already, it comes to the
// front.

/// The vouchers of used cars and motorcycles.
void OpenUsedVehicleForm(const database::TBanRec& business);
/// The vouchers of goods bought at a court or enforcement auction.
void OpenAuctionForm(const database::TBanRec& business);
/// Asks for the business, offers to fill its empty zero-tax-rate sales list from its invoices, and opens it.
void OpenZeroTaxList();

/// Asks for the business, offers to fill its empty fixed-asset refund list from its vouchers, and shows the
/// list modally.
void ShowFixedAssetList();

}  // namespace invoices
