#pragma once

#include "database/row_source.h"

// The tools of the debug switch, which work on all vouchers that match a query. They ask and report
// themselves.
namespace invoices {

/// Shows the sums of the amounts and of the taxes.
void ShowVoucherTotals(const database::SqlCondition& where);

/// Gives the vouchers these values. True when that was done.
bool UpdateVouchers(const database::SqlCondition& where, const platform::SqlRow& changes);

/// True when they were deleted.
bool DeleteVouchers(const database::SqlCondition& where);

}  // namespace invoices
