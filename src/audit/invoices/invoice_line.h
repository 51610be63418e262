#pragma once

#include <concepts>

#include "common/layouts/invoice.h"
#include "common/text.h"
#include "rules/invoice_rules.h"

namespace audit {

/// One line of an invoice file, cut into its fields. It holds its own characters, so that a file can keep
/// its lines packed; the views it hands out live only as long as the line itself.
class InvoiceLine {
public:
    static constexpr qsizetype kLength = common::kInvoiceLayout.RecordSize();
    static constexpr qsizetype kTrackLength = 2;
    /// A purchase summary has its count in this many characters of `P_FIELD2`.
    static constexpr qsizetype kCountLength = 4;

    /// `text` must have the full length of a record.
    explicit InvoiceLine(QStringView text) { std::copy_n(text.utf16(), kLength, units_.begin()); }
    /// A line that `fill` writes: all its `kLength` units, to the place it is given.
    template <typename Fill>
    requires std::invocable<const Fill&, char16_t*>
    explicit InvoiceLine(const Fill& fill) { fill(units_.data()); }

    /// A field as it stands, with its blanks and zeros: `line[common::invoice::LEVY_TP]`.
    QStringView operator[](const components::TParsingFieldDef& field) const {
        return Text().sliced(field.StartPos, field.Size);
    }

    /// 0 when it is no number.
    int Format() const;
    bool IsSummary() const { return (*this)[common::invoice::SUMY_MK].front() == u'A'; }
    /// A blank ("D") or voided ("F") invoice number.
    bool IsUnused() const { return Levy() == u'D' || Levy() == u'F'; }
    char16_t Levy() const { return (*this)[common::invoice::LEVY_TP].front().unicode(); }
    QStringView Track() const { return (*this)[common::invoice::P_FIELD3].first(kTrackLength); }
    QStringView Number() const { return (*this)[common::invoice::P_FIELD3].sliced(kTrackLength); }
    /// The end of `P_FIELD2` and all of `P_FIELD3`.
    QStringView CustomsNo() const;
    /// The business that reports the record: the buyer of a purchase, the seller of a sale.
    QStringView OwnBan() const;

    /// The record as the rules take it: each shared field in the role that format and summary mark give it.
    rules::InvoiceRecord ToRecord() const;

private:
    QStringView Text() const { return {units_.data(), kLength}; }

    std::array<char16_t, kLength> units_;  // Filled by the constructor.
};

}  // namespace audit
