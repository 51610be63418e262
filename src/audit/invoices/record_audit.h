#pragma once

#include "audit/invoices/sales_overlaps.h"

namespace audit {

/// What was found in one record of an invoice file.
struct RecordFindings {
    common::TRtn codes;    ///< Of `rules::invoice_code`; empty for a correct record.
    QString otherInvoice;  ///< The invoice that this one repeats or overlaps.

    bool IsOnly(int code) const { return codes.size() == 1 && codes.front() == code; }
};

/// Audits the records of a sorted file: the shapes of their fields, the rule of their format, and what can
/// only be seen between records. It keeps no state from one record to the next, so that threads may audit
/// records of the same file, each with its own `RecordAudit`, as long as their contexts share no track table.
class RecordAudit {
public:
    RecordAudit(const InvoiceFile& file, const SalesOverlaps& overlaps, const rules::RuleContext& context)
        : file_(file), overlaps_(overlaps), context_(context) {}

    /// The record at `position`, which is `line`. Throws when its format code is no number.
    RecordFindings AuditInvoiceRecord(int position, const InvoiceLine& line) const;

private:
    const InvoiceFile& file_;
    const SalesOverlaps& overlaps_;
    const rules::RuleContext& context_;
};

/// Whether the finding forbids statistics and audit mark. Some codes do so only on some records.
bool IsBlocking(int64_t code, const InvoiceLine& line);

/// Until the end of ROC year 94 a purchase could carry the old deduction codes.
bool AreOldDeductionCodesAllowed();

}  // namespace audit
