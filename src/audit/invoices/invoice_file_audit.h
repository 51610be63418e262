#pragma once

#include <optional>

#include "audit/invoices/speed/invoice_file.h"

namespace audit {

struct InvoiceFileResult {
    Verdict verdict = Verdict::Blocked;
    /// The business or one of its records has the registration number of an abolished tax office.
    bool abolishedOffice = false;
    /// The audited records, for the audit of the used-vehicle vouchers; none when the lines could not be
    /// read.
    std::optional<InvoiceFile> file;
};

/// Audits <BAN>.TXT and writes its error list. The old statistics of the business and its branches are gone
/// afterwards; new ones and the audit mark are there unless the verdict is `Blocked`.
InvoiceFileResult CheckBuySaleFile(const BusinessAudit& audit);

}  // namespace audit
