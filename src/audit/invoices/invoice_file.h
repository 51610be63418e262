#pragma once

#include <optional>

#include "audit/invoices/business_audit.h"
#include "audit/invoices/invoice_line.h"

namespace audit {

/// An invoice file as one reading gives it: its text, with its lines checked on the way, and its CRC.
struct InvoiceFileText {
    QString text;
    QString crc;
    /// Whole UTF-8 of a size that the record reader takes. When it is not, the reader reports why.
    bool readable = true;
};

/// Reads the file once, checking its lines as `common::CheckMediaFileLines` does. Nothing when it is missing
/// or, after the report, when a line is bad.
std::optional<InvoiceFileText> ReadInvoiceFile(const QString& path);

/// An invoice file in memory, sorted by track and number. Positions count in that order, from 0.
class InvoiceFile {
public:
    /// Throws when the file at `path`, which `text` was read from, cannot be read or is no UTF-8, or a line
    /// has not the length of a record.
    InvoiceFile(const QString& path, InvoiceFileText text);

    int Count() const { return file_.records.RecordCount(); }
    InvoiceLine operator[](int position) const { return InvoiceLine(file_.records.Line(order_[position])); }
    /// Where the record stands in the file, from 1.
    int LineNumber(int position) const { return order_[position] + 1; }
    /// Another purchase has the same track, number and levy type.
    bool IsDuplicatePurchase(int position) const { return duplicates_[order_[position]]; }

    /// Sorted records lie scattered in memory. A loop over them calls this to have the coming ones fetched.
    void ReadAhead(int position) const;

    /// Visits the records as they stand in the file, which is quicker when the order does not matter.
    template <typename Visit>
    void ForEachLine(Visit visit) const {
        for (int index = 0; index < Count(); ++index) {
            visit(InvoiceLine(file_.records.Line(index)));
        }
    }

    const QString& Crc() const { return file_.crc; }

private:
    MediaFile file_;
    std::vector<int> order_;
    std::vector<bool> duplicates_;
};

}  // namespace audit
