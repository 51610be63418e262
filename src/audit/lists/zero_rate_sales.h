#pragma once

#include <QHash>

#include "audit/lists/zero_tax_record.h"
#include "components/record_file.h"

namespace audit {

/// The sales of an invoice file, as the zero-rate list is compared with them.
class ZeroRateSales {
public:
    /// `invoices` must outlive the object.
    ZeroRateSales(const components::RecordFile& invoices, const QString& ban);

    /// The first sale with the record's month, number, buyer, seller, customs mode and amount.
    std::optional<components::Record> FindSalesInvoice(const ZeroTaxRecord& record) const;

    /// Of the business's own zero-rate sales.
    const ZeroRateTotals& Totals() const { return totals_; }

private:
    const components::RecordFile& invoices_;
    QHash<QString, int> lines_;
    ZeroRateTotals totals_;
};

}  // namespace audit
