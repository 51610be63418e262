#pragma once

#include "invoices/ui/lists/list_form.h"

namespace invoices {

/// The entry of the vouchers of used cars and motorcycles.
class TfrmQAVWS194 : public ListForm {
public:
    explicit TfrmQAVWS194(rules::RuleContext context);

private:
    Verdict CheckEntry(bool isNew) override;
    void Stamp(platform::SqlRow& row, bool isNew) override;
    void ShowFields() override;

    void AddSaleFields();
    void AddOwnerFields();
    void AddPurchaseFields();
    widgets::TRDXEdit* AddAmount(widgets::FieldGrid& grid, const QString& column, const QString& label,
                                 const QString& caption = {});

    void LookUpInvoice();
    void ChangePRS_AMT();
    void ShowVoucherName();

    widgets::TRDXMaskEdit* period_ = nullptr;
    widgets::TRDXEdit* track_ = nullptr;
    widgets::TRDXEdit* number_ = nullptr;
    widgets::TRDXEdit* saleAmount_ = nullptr;
    widgets::TRDXEdit* outputTax_ = nullptr;
    widgets::TRDXEdit* price_ = nullptr;
    widgets::TRDXEdit* inputAmount_ = nullptr;
    widgets::TRDXEdit* inputTax_ = nullptr;
    std::vector<widgets::TRDXEdit*> amounts_;
    widgets::TRDXCodeComboBox* voucherKind_ = nullptr;
    widgets::TRDXEdit* voucherName_ = nullptr;
    widgets::TRDXCodeComboBox* deductionUse_ = nullptr;
    /// Track and number of the invoice that the shown amounts go with; it is not looked up again.
    QString shownInvoice_;
};

}  // namespace invoices
