#pragma once

// What the two programs' main windows call.
namespace audit {

/// Step QAV210: audits the invoice files of the businesses that the user picks.
/// Its console form is `RunQav210InConsole` of audit/invoice_audit.h.
void RunQav210();

/// Step QAV270: renumbers the invoice files of the businesses that the user picks.
void RunQav270();

/// Step QAV212R: asks for a business and previews the statistics of its audited invoices.
void ShowStatistics();

}  // namespace audit
