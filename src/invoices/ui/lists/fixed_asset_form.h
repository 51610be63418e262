#pragma once

#include "invoices/ui/invoice_fields.h"
#include "invoices/ui/lists/list_form.h"

namespace invoices {

/// The entry of the list of fixed assets whose input tax is to be refunded.
class TfrmQAVWS201 : public ListForm {
public:
    explicit TfrmQAVWS201(rules::RuleContext context);

private:
    Verdict CheckEntry(bool isNew) override;
    void Stamp(platform::SqlRow& row, bool isNew) override;
    void ShowFields() override;

    void AddVoucherFields();
    void AddAssetFields();

    void ShowFieldsByFormat(const QString& format);
    void ShowFieldsByValues();
    void ResetTrackList();
    void ShowUseLength();

    ItemNumbers itemNumbers_{kFixedAssetTable};
    FormatBox* format_ = nullptr;
    widgets::TRDXMaskEdit* date_ = nullptr;
    TrackBox* track_ = nullptr;
    widgets::TRDXEdit* number_ = nullptr;
    widgets::TRDXEdit* customsNo_ = nullptr;
    widgets::TRDXEdit* otherVoucher_ = nullptr;
    widgets::TRDXMemo* use_ = nullptr;
    QLabel* useLength_ = nullptr;
};

}  // namespace invoices
