#pragma once

#include <QSet>
#include <optional>

#include "audit/invoices/invoice_file.h"

namespace audit {

/// Finds the sales invoices that used-vehicle vouchers name. It holds views of the file, which must have no
/// blocking findings.
class SalesIndex {
public:
    explicit SalesIndex(const InvoiceFile& file);

    /// The position of the seller's first invoice, or summary of invoices, that has this track and number.
    std::optional<int> Find(QStringView seller, QStringView invoiceNo) const;

    /// The file does not list the number as blank or voided.
    bool IsUsableInvoiceNo(QStringView invoiceNo) const { return !unused_.contains(invoiceNo); }

private:
    struct Sale {
        int position;
        int64_t firstNo;
        /// The highest number of this and all earlier sales. It never falls, so it can be searched.
        int64_t reach;
    };

    /// By seller and track, in the order of their first numbers.
    QHash<std::pair<QStringView, QStringView>, std::vector<Sale>> sales_;
    QSet<QStringView> unused_;
};

}  // namespace audit
