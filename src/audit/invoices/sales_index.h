#pragma once

#include <QSet>
#include <optional>

#include "audit/invoices/speed/invoice_file.h"

namespace audit {

/// Characters copied out of an invoice line, for a key that outlives the line.
template <qsizetype Width>
struct LineCharacters {
    std::array<char16_t, Width> units{};

    /// Nothing when `text` has not `Width` characters.
    static std::optional<LineCharacters> Of(QStringView text) {
        if (text.size() != Width) {
            return std::nullopt;
        }
        LineCharacters copy;
        std::copy_n(text.utf16(), Width, copy.units.begin());
        return copy;
    }

    bool operator==(const LineCharacters&) const = default;
    friend size_t qHash(const LineCharacters& key, size_t seed) noexcept {
        return qHashBits(key.units.data(), sizeof key.units, seed);
    }
};

/// Finds the sales invoices that used-vehicle vouchers name, in a file that has no blocking findings. It
/// keeps what the vouchers are checked against, so the file may go once the index is made.
class SalesIndex {
public:
    /// An invoice of sales, or a summary of such invoices.
    struct Sale {
        int32_t position;  ///< In the file's order.
        /// Invoice numbers have eight digits, so they fit.
        int32_t firstNo;
        /// The highest number of this and all earlier sales. It never falls, so it can be searched.
        int32_t reach;
        int64_t amount;  ///< SALE_AMT_N12
        int64_t tax;     ///< BUSI_TAX_N10
    };

    explicit SalesIndex(const InvoiceFile& file);

    /// The seller's first sale that has this track and number; null when there is none.
    const Sale* Find(QStringView seller, QStringView invoiceNo) const;

    /// The file does not list the number as blank or voided.
    bool IsUsableInvoiceNo(QStringView invoiceNo) const;

private:
    using Seller = LineCharacters<common::invoice::P_FIELD2.Size>;
    using Track = LineCharacters<InvoiceLine::kTrackLength>;
    using InvoiceNo = LineCharacters<common::invoice::P_FIELD3.Size>;

    struct SellerTrack {
        Seller seller;
        Track track;

        bool operator==(const SellerTrack&) const = default;
        friend size_t qHash(const SellerTrack& key, size_t seed) noexcept {
            return qHash(key.track, qHash(key.seller, seed));
        }
    };

    /// By seller and track, in the order of their first numbers.
    QHash<SellerTrack, std::vector<Sale>> sales_;
    QSet<InvoiceNo> unused_;
};

}  // namespace audit
