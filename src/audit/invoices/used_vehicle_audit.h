#pragma once

#include "audit/invoices/sales_index.h"

namespace audit {

/// Audits the used-vehicle vouchers, <BAN>.T03_U, against the `sales` of the audited invoices and writes
/// their error list.
/// Unless a finding blocks, the vouchers are added to the statistics and the file gets its audit mark; if
/// one does, all statistics of the business and its branches are removed.
Verdict CheckUsedCarFile(const BusinessAudit& audit, const SalesIndex& sales);

}  // namespace audit
