#pragma once

#include "declarations/schedule.h"
#include "declarations/tax_return.h"

// What passes between a loaded form 403 and its supplements: the two schedules and the annual adjustment.
namespace declarations {

/// The schedules of this return, with box 50 as their ratio.
ScheduleOwner ScheduleOwnerOf(const TaxReturn& form);

/// While there is no schedule, offers to start it with the return's input taxes.
void OfferInputTaxesToSchedule(const TaxReturn& form);

/// Offers to take boxes 74 to 76 from the stored schedule 2.
void OfferForeignServicesFromSchedule(TaxReturn& form);

/// Offers to put the adjustment tax into box 105 or, when it is a refund, into box 109.
void OfferAdjustmentTax(TaxReturn& form);

/// Why boxes 105 and 109 do not agree with the adjustment; empty when they do.
QString CheckAdjustmentBoxes(const TaxReturn& form);

// An adjustment presumes exempt sales. When the return has none, these two ask whether to leave it for the
// sales entry: the first after the sheet has been keyed, the second on saving.
bool AskToKeyExemptSales(const TaxReturn& form);
bool AskToReviewExemptSales(const TaxReturn& form);

}  // namespace declarations
