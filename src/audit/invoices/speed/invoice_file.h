#pragma once

#include <functional>
#include <optional>

#include "audit/invoices/business_audit.h"
#include "audit/invoices/invoice_line.h"
#include "audit/invoices/speed/packed_lines.h"
#include "common/media_lines.h"

namespace audit {

/// An invoice file as one reading gives it, with its lines checked on the way, and its CRC.
struct InvoiceFileText {
    /// Nearly every file is ASCII: its bytes, after any byte-order mark, are its characters, and its lines
    /// are packed as they are read.
    bool ascii = false;
    PackedLines lines;
    /// The decoded text of any other file.
    QString text;
    QString crc;
    /// Whole UTF-8 of a size that the record reader takes. When it is not, the reader reports why.
    bool readable = true;
};

/// Reads the file once, checking its lines as `common::CheckMediaFileLines` does. Nothing when it is missing
/// or, after the report, when a line is bad. A quiet reading takes a file of ASCII alone and tells nothing:
/// it gives nothing for any other file, which the usual reading then reports on.
std::optional<InvoiceFileText> ReadInvoiceFile(const QString& path,
                                               common::FaultReport report = common::FaultReport::Shown);

/// An invoice file in memory, sorted by track and number. Positions count in that order, from 0.
class InvoiceFile {
public:
    /// Throws when the file at `path`, which `text` was read from, cannot be read or is no UTF-8, or a line
    /// has not the length of a record. `whileSorting` runs on a thread of its own while the lines are
    /// sorted: it may read them in file order, by `Count` and `InFileOrder`, and nothing else yet.
    InvoiceFile(const QString& path, InvoiceFileText text,
                const std::function<void(const InvoiceFile&)>& whileSorting = {});

    int Count() const { return count_; }
    InvoiceLine operator[](int position) const { return Line(order_[position]); }
    /// Where the record stands in the file, from 1.
    int LineNumber(int position) const { return order_[position] + 1; }
    /// The record's format as `InvoiceLine::Format` gives it, without the rest of the line.
    int Format(int position) const;
    /// Another purchase has the same track, number and levy type.
    bool IsDuplicatePurchase(int position) const { return duplicates_[order_[position]]; }

    /// The record that stands at `index` in the file, from 0. A loop over the records in this order reads
    /// memory in order, as one in sorted order does not.
    InvoiceLine InFileOrder(int index) const { return Line(index); }

    /// Sorted records lie scattered in memory. A loop over them calls this to have the coming ones fetched.
    void ReadAhead(int position) const;

    const QString& Crc() const { return crc_; }

private:
    InvoiceLine Line(int index) const {
        if (ascii_) {
            return InvoiceLine([this, index](char16_t* units) { lines_.Unpack(index, units); });
        }
        return InvoiceLine(
            QStringView(text_.constData() + qsizetype{index} * InvoiceLine::kLength, InvoiceLine::kLength));
    }

    // A file of ASCII, nearly every one, keeps its lines packed. Any other keeps its decoded text, so that
    // its lengths count characters and its findings and messages stay as they always were.
    bool ascii_;
    PackedLines lines_;
    /// The lines stand one after the other without their ends, so that where one starts needs no index.
    QString text_;
    int count_ = 0;
    QString crc_;
    std::vector<int> order_;
    std::vector<bool> duplicates_;
};

}  // namespace audit
