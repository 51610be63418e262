#pragma once

#include "common/layouts/invoice.h"
#include "common/text.h"
#include "rules/invoice_rules.h"

namespace audit {

/// One line of an invoice file, cut into its fields without copying.
class InvoiceLine {
public:
    static constexpr qsizetype kTrackLength = 2;
    /// A purchase summary has its count in this many characters of `P_FIELD2`.
    static constexpr qsizetype kCountLength = 4;

    /// `text` must have the full length of a record.
    explicit InvoiceLine(QStringView text) : text_(text) {}

    /// A field as it stands, with its blanks and zeros: `line[common::invoice::LEVY_TP]`.
    QStringView operator[](const components::TParsingFieldDef& field) const {
        return text_.sliced(field.StartPos, field.Size);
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
    /// Everything from the invoice number on, by which the records are sorted.
    QStringView SortText() const { return text_.sliced(common::invoice::P_FIELD3.StartPos); }

    /// The record as the rules take it: each shared field in the role that format and summary mark give it.
    rules::InvoiceRecord ToRecord() const;

private:
    QStringView text_;
};

}  // namespace audit
