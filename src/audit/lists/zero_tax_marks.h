#pragma once

#include "audit/lists/zero_tax_record.h"
#include "rules/rule_context.h"

namespace audit {

/// The fields of a zero-rate record that the error list stars.
struct ZeroTaxMarks {
    bool month = false;
    bool invoiceNo = false;
    bool buyer = false;
    bool exportMode = false;
    bool customsMode = false;
    bool declarationType = false;
    bool declarationNo = false;
    bool amount = false;
    bool date = false;
    /// The invoice file has no such sale.
    bool unmatched = false;

    bool Any() const { return *this != ZeroTaxMarks(); }
    bool operator==(const ZeroTaxMarks&) const = default;
};

/// The format of a sale without an invoice.
inline constexpr char kFormatWithoutInvoice[] = "36";

/// Runs the field rules. `format` is that of the record's invoice; empty when its track is unknown.
ZeroTaxMarks MarkFields(const ZeroTaxRecord& record, const QString& format,
                        const rules::RuleContext& context);

/// Whether a record of the error list keeps the file from passing; the other findings are warnings.
bool IsBlocking(const ZeroTaxRecord& record, const QString& format, const ZeroTaxMarks& marks);

}  // namespace audit
