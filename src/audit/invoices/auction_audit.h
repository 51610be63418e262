#pragma once

#include "audit/invoices/business_audit.h"

namespace audit {

/// Audits the auction vouchers, <BAN>.T09_U, and writes <BAN>_T09.ERR. A clean file gets its audit mark and,
/// `withStatistics`, its "AU" rows. Any finding removes all statistics of the business and its branches.
Verdict CheckAuctionFile(const BusinessAudit& audit, bool withStatistics);

}  // namespace audit
