#pragma once

#include "invoices/ui/voucher_form.h"

namespace invoices {

/// The sales invoices and vouchers of one business.
class TfrmQAVWS121B : public VoucherForm {
public:
    explicit TfrmQAVWS121B(const database::TBanRec& business);

protected:
    void ApplyFormatLayout() override;
    void RowShown() override;
    void PrepareNextVoucher() override;
    bool CloseQuery() override;

private:
    void AddFields();
    void AddBlankInvoiceButton();
    void ConnectFields();
    void ConnectRows();
    void ApplyLevyLayout();
    void ShowExplanation();
    void FillTax();
    void LevyTypeChanged();
    void SummaryMarkChanged();
    widgets::DataControl& FirstFieldOfNextVoucher() const;

    widgets::TRDXCheckBox* summary_ = nullptr;
    widgets::TRDXEdit* endNumber_ = nullptr;
    widgets::TRDXEdit* otherVoucher_ = nullptr;
    widgets::TRDXEdit* buyer_ = nullptr;
    widgets::TRDXCodeComboBox* customsMode_ = nullptr;
    widgets::TRDXCodeComboBox* specialRate_ = nullptr;
    QLabel* explanation_ = nullptr;
    QLabel* financeNote_ = nullptr;
    std::vector<widgets::CodeEntry> specialRates_ = widgets::CodesOfKind("M5");
    /// The format whose fields are shown: while a code is half typed, the one before.
    QString shownFormat_ = "31";
    bool zeroTaxChanged_ = false;
};

}  // namespace invoices
