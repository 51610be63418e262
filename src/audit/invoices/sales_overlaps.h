#pragma once

#include "audit/invoices/speed/invoice_file.h"

namespace audit {

/// The sales whose invoice numbers clash with those of the sales that follow them in the sorted file, found
/// before the records are audited, so that the records can then be audited in any order.
///
/// A sale starts a scan over the sales of its track that follow and overlap it, and the next scan starts
/// where that one stopped. The file is scanned in parts at once, each as though a scan started at its
/// beginning; where a scan of the part before reaches into a part, the part's own scans are taken only from
/// the first place where both would stand, so that the result is that of one pass over the whole file.
class SalesOverlaps {
public:
    /// In so many parts, which may be 1.
    SalesOverlaps(const InvoiceFile& file, int parts);

    /// The invoice that the sale at `position` clashes with, as the error list shows it; nothing when it
    /// clashes with none.
    const QString* Find(int position) const;

private:
    struct Overlap {
        int position;
        QString otherInvoice;
    };
    /// The scans of positions from `first` on, as though a scan started at `first`.
    struct Part {
        struct Stretch {
            int start;
            int end;             ///< The first position that the scan did not reach.
            size_t overlapsEnd;  ///< In `overlaps`, where those that it found end.
        };
        int first = 0;
        int end = 0;  ///< Where the scanning stopped, at or after the end of the part.
        /// The scans that reached beyond the position after their start.
        std::vector<Stretch> scans;
        std::vector<Overlap> overlaps;

        void Run(const InvoiceFile& file, int first, int last);
        /// A pass over the whole file would stand at `position` as this part did, and go on as it did.
        bool Passes(int position) const;
    };

    /// The first position after `start` that a scan from there does not reach; what it found goes to
    /// `overlaps`.
    static int Scan(const InvoiceFile& file, int start, std::vector<Overlap>& overlaps);
    /// From `position`, a pass over the whole file goes on to the returned position.
    static int Step(const InvoiceFile& file, int position, std::vector<Overlap>& overlaps);
    /// Takes the parts' scans into one pass.
    void Join(const InvoiceFile& file, std::vector<Part>& parts);

    /// In position order, each position once.
    std::vector<Overlap> overlaps_;
};

}  // namespace audit
