#pragma once

// What the two programs' main windows call.
namespace audit {

/// Step QAV210: audits the invoice files of the businesses that the user picks.
/// Its console form is `RunQav210InConsole` of audit/invoice_audit.h.
void RunQav210();

/// Step QAV220: audits the declarations of the businesses that the user picks.
void RunQav220();

/// Step QAV230: cross-checks their filings. The upload does so for one business with `CrossCheck` of
/// audit/returns/cross_check.h.
void RunQav230();

/// Step QAV270: renumbers the invoice files of the businesses that the user picks.
void RunQav270();

/// Step QAV290: offers the audits of the zero-rate and the fixed-asset refund lists until the user leaves.
void RunQav290();

/// Step QAV212R: asks for a business and previews the statistics of its audited invoices.
void ShowStatistics();

}  // namespace audit
