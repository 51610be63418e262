#pragma once

#include <deque>

#include "audit/invoices/invoice_file.h"

namespace audit {

/// What was found in one record of an invoice file.
struct RecordFindings {
    common::TRtn codes;    ///< Of `rules::invoice_code`; empty for a correct record.
    QString otherInvoice;  ///< The invoice that this one repeats or overlaps.

    bool IsOnly(int code) const { return codes.size() == 1 && codes.front() == code; }
};

/// Audits the records of a sorted file: the shapes of their fields, the rule of their format, and what can
/// only be seen between records.
class RecordAudit {
public:
    RecordAudit(const InvoiceFile& file, const rules::RuleContext& context)
        : file_(file), context_(context) {}

    /// Call it for every position in turn. Throws when the record's format code is no number.
    RecordFindings AuditInvoiceRecord(int position);

private:
    struct Overlap {
        int position;
        QString otherInvoice;
    };

    void ScanOverlaps(int position, const rules::InvoiceRecord& record);

    const InvoiceFile& file_;
    const rules::RuleContext& context_;
    /// Records before this position have been seen by a scan and start none of their own.
    int nextToScan_ = 0;
    /// The sales that a scan has found and the audit has not reached yet, in order.
    std::deque<Overlap> overlaps_;
};

/// Whether the finding forbids statistics and audit mark. Some codes do so only on some records.
bool IsBlocking(int64_t code, const InvoiceLine& line);

/// Until the end of ROC year 94 a purchase could carry the old deduction codes.
bool AreOldDeductionCodesAllowed();

}  // namespace audit
