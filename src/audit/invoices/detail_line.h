#pragma once

#include "audit/invoices/record_audit.h"

namespace audit {

/// Appends to `lines` a record as the invoice error list shows it, with a mark before each field that has a
/// finding: in UTF-8, with its CR LF.
void AppendErrorListLine(QByteArray& lines, const InvoiceLine& line, int lineNumber,
                         const RecordFindings& findings, const rules::TBanRec& business);

}  // namespace audit
