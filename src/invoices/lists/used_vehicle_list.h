#pragma once

#include "invoices/lists/list_rows.h"
#include "invoices/verdict.h"

// The vouchers of used cars and motorcycles that a business bought from private owners and sold on.
namespace invoices {

struct ResaleAmounts {
    int64_t saleAmount = 0;
    int64_t outputTax = 0;

    bool operator==(const ResaleAmounts&) const = default;
};

/// What the business's own sales invoice says; zeros when there is none, or only a summary that holds it.
ResaleAmounts LookUpResale(const QString& track, const QString& number, const rules::RuleContext& context);

/// Reports the faults of a keyed-in voucher one by one, up to the first that the user does not overrule.
Verdict CheckUsedVehicleRow(const platform::SqlRow& row, const rules::RuleContext& context);

/// Fills in what is not keyed in.
void StampUsedVehicleRow(platform::SqlRow& row, bool isNew, const rules::RuleContext& context);

}  // namespace invoices
