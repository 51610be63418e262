/*
 * Goes through the sorted file once and builds two lookups: sales grouped by seller and track, and
 * a set of unused numbers. Both are then answered from copied keys and integers, without the file.
 * Find depends on the file's order, because its binary search needs the sales of a group to rise
 * by first number.
 */
#include "audit/invoices/sales_index.h"

#include "rules/tax_checks.h"

namespace audit {

using namespace common::invoice;

SalesIndex::SalesIndex(const InvoiceFile& file) {
    // The file is in order of invoice number, so the sales of one seller and track mostly come one after
    // another: their list is looked up again only when they change.
    std::optional<SellerTrack> key;
    std::vector<Sale>* sales = nullptr;
    for (int position = 0; position < file.Count(); ++position) {
        file.ReadAhead(position);
        const InvoiceLine line = file[position];
        if (line.IsUnused()) {
            unused_.insert(*InvoiceNo::Of(line[P_FIELD3]));
        }
        if (const int format = line.Format(); format == 31 || format == 32 || format == 35) {
            if (const SellerTrack seller{*Seller::Of(line[P_FIELD2]), *Track::Of(line.Track())};
                seller != key) {
                key = seller;
                // The pointer leads into the hash, where an insertion may move the values. This is
                // the only insertion, and it replaces the pointer at once.
                sales = &sales_[seller];
            }
            const auto first = static_cast<int32_t>(rules::DigitsToInt64(line.Number()));
            const auto last =
                line.IsSummary() ? static_cast<int32_t>(rules::DigitsToInt64(line[P_FIELD1])) : first;
            sales->push_back({.position = position,
                              .firstNo = first,
                              .reach = std::max(last, sales->empty() ? 0 : sales->back().reach),
                              .amount = rules::DigitsToInt64(line[SALE_AMT_N12]),
                              .tax = rules::DigitsToInt64(line[BUSI_TAX_N10])});
        }
    }
}

const SalesIndex::Sale* SalesIndex::Find(QStringView seller, QStringView invoiceNo) const {
    const std::optional<Seller> sellerKey = Seller::Of(seller);
    const std::optional<Track> track = Track::Of(invoiceNo.left(InvoiceLine::kTrackLength));
    if (!sellerKey || !track) {
        return nullptr;  // Of another width than any line's.
    }
    const auto sales = sales_.constFind({*sellerKey, *track});
    if (sales == sales_.cend()) {
        return nullptr;
    }
    const int64_t number = rules::DigitsToInt64(invoiceNo.mid(InvoiceLine::kTrackLength), -1);
    // Only the first sale whose reach is at least the number can hold it: earlier ones end below
    // it, later ones start no lower. With sales of 100 to 120 and of 200, a search for 150 stops
    // at 200, whose first number is too high, and gives null.
    const auto sale = std::ranges::lower_bound(*sales, number, {}, &Sale::reach);
    return sale != sales->end() && sale->firstNo <= number ? &*sale : nullptr;
}

bool SalesIndex::IsUsableInvoiceNo(QStringView invoiceNo) const {
    const std::optional<InvoiceNo> number = InvoiceNo::Of(invoiceNo);
    // A number of another width counts as usable.
    return !number || !unused_.contains(*number);
}

}  // namespace audit
