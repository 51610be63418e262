/*
 * Creates the input boxes that invoice screens share: customs number, format code and track.
 * FormatBox keeps the formats it was filled from, so that a selection leads back to the whole
 * VoucherFormat, while TrackBox gets its choices later through Offer.
 */
#include "invoices/ui/invoice_fields.h"

#include "widgets/look.h"

namespace invoices {

using namespace widgets;

TRDXEdit* AddCustomsNumber(FieldGrid& grid, const QString& caption) {
    auto* number = grid.Add<TRDXEdit>({.name = "cedtCS_COLL_VAT_NO",
                                       .column = "CS_COLL_VAT_NO",
                                       .label = "海關代徵營業稅繳納證號碼",
                                       .caption = caption,
                                       .filter = kCapitalsAndDigits,
                                       .span = 2});
    QLabel* hint = PlainLabel("(英文字母應使用大寫)", kHintGrey);
    grid.Join(hint);
    number->AddFollower(hint);
    return number;
}

FormatBox* FormatBox::AddTo(FieldGrid& grid, VoucherFormats formats, int span) {
    std::vector<CodeEntry> codes;
    // Keeps the order of the formats, on which Format() relies. The invoice type goes along as the
    // tag, which tells apart entries with the same code.
    for (const VoucherFormat& format : formats) {
        codes.push_back({.id = format.code, .name = format.name, .tag = format.invoiceType});
    }
    auto* box = grid.Add<FormatBox>({.name = "crdxFORMAT_CD",
                                     .column = "FORMAT_CD",
                                     .label = "格式代號",
                                     .filter = kDigits,
                                     .codes = std::move(codes),
                                     .required = true,
                                     .checkAlways = true,
                                     .span = span});
    // Moved only now, since the loop above still needed the list.
    box->formats_ = std::move(formats);
    return box;
}

VoucherFormat FormatBox::Format() const {
    // The position in the combo box is the index into formats_, so sorting or adding entries on
    // one side alone would return the wrong format.
    return Selected() ? formats_.at(ComboBox().currentIndex()) : VoucherFormat();
}

TrackBox* TrackBox::AddTo(FieldGrid& grid) {
    // With mustInCodes off, a track outside the offered list can still be typed.
    return grid.Add<TrackBox>({.name = "crdxINVO_TRACK",
                               .column = "INVO_TRACK",
                               .label = "發票字軌",
                               .filter = kCapitals,
                               .mustInCodes = false,
                               .width = 4});
}

// Replaces the earlier choices; an empty list leaves none.
void TrackBox::Offer(const QStringList& tracks) {
    std::vector<CodeEntry> codes;
    for (const QString& track : tracks) {
        codes.push_back({.id = track, .name = track});
    }
    SetCodes(std::move(codes));
}

}  // namespace invoices
