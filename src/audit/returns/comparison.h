#pragma once

#include "audit/returns/filing.h"
#include "audit/returns/return_reports.h"

// A filing's declaration held against its invoices and their statistics.
namespace audit {

/// Compares every return that the statistics cover, and shows the report for each one that differs.
bool CompareWithStatistics(const Filing& filing, ReturnReports& reports);

/// The invoice and used-vehicle files have as many lines as the statistics have items.
bool CheckTXTCnt(const Filing& filing);

/// Form 404: boxes 58 and 84 equal the sales at the special rates 5 and 6. Tells the user when not.
bool FnChkSpecByTET_Field58_Field84(const Filing& filing, const rules::Columns& declared);

/// For a branch without an invoice file of its own: its zero-tax-rate list agrees with its invoices in the
/// head office's file and with boxes 7 and 15. Tells the user when not.
bool CheckZtxStat(const Filing& filing);

}  // namespace audit
