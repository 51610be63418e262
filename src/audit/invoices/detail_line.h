#pragma once

#include "audit/invoices/record_audit.h"

namespace audit {

/// A record as the invoice error list shows it, with a mark before each field that has a finding.
QString FormatErrorListLine(const InvoiceLine& line, int lineNumber, const RecordFindings& findings,
                            const rules::TBanRec& business);

}  // namespace audit
