#pragma once

#include "invoices/formats.h"
#include "widgets/form/field_grid.h"

// The controls that the voucher, list and invoice-book forms share.
namespace invoices {

/// For another voucher's number, which capitals would make look like an invoice's.
inline constexpr widgets::TextFilter kSmallLettersAndDigits{widgets::ceftLowerCase | widgets::ceftNumber,
                                                            widgets::TRDXUseBig5Type::cubNo};

/// The number of the customs' receipt for the tax it collected, followed by the hint that its letters are
/// capitals. `caption` is the label's text on the form; empty: the label itself.
widgets::TRDXEdit* AddCustomsNumber(widgets::FieldGrid& grid, const QString& caption = {});

/// The format code beside the list of the formats' names.
class FormatBox : public widgets::TRDXCodeComboBox {
public:
    using TRDXCodeComboBox::TRDXCodeComboBox;

    static FormatBox* AddTo(widgets::FieldGrid& grid, VoucherFormats formats, int span);

    /// The selected entry; one without a code when the typed code is not listed.
    VoucherFormat Format() const;
    const VoucherFormats& Formats() const { return formats_; }

private:
    VoucherFormats formats_;
};

/// The two letters of a track, beside those on offer. Others may be typed.
class TrackBox : public widgets::TRDXCodeComboBox {
public:
    using TRDXCodeComboBox::TRDXCodeComboBox;

    static TrackBox* AddTo(widgets::FieldGrid& grid);

    void Offer(const QStringList& tracks);
};

}  // namespace invoices
