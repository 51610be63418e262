/*
 * Declares the purchase side of voucher entry as a form built on VoucherForm, which runs the save
 * cycle and calls back into the overrides here. Laying out a format, preparing the next entry and
 * finding the field to focus are therefore reached from the base as well as from this class.
 */
#pragma once

#include "invoices/ui/voucher_form.h"

namespace invoices {

/// The purchase vouchers of one business.
class TfrmQAVWS111B : public VoucherForm {
public:
    explicit TfrmQAVWS111B(const database::TBanRec& business);

protected:
    // RowShown is not overridden, so the base calls this directly each time a row is loaded or the
    // controls are cleared.
    void ApplyFormatLayout() override;
    void PrepareNextVoucher() override;
    // MaySave calls this with the column that a failed check names; a null result leaves the focus
    // where it is.
    widgets::DataControl* FieldOf(const QString& column) const override;

private:
    void AddVoucherFields(widgets::FieldGrid& grid);
    void AddMarks(widgets::FieldGrid& grid);
    void AddDirectDeduction();
    void AddNotes();
    void ConnectFields();
    void ConnectSeller();

    void ShowMarks();
    void ShowDirectDeduction();
    void ShowNotes();
    void FormatChanged();
    void MonthChanged();
    void MarkClicked(const widgets::TRDXCheckBox& box);
    void OfferCarrierPrefix();
    void FillTax();
    bool IsDeductible() const;
    bool TakesCarrier() const;

    widgets::TRDXCodeComboBox* deduction_ = nullptr;
    widgets::TRDXEdit* customsNumber_ = nullptr;
    widgets::TRDXEdit* otherVoucher_ = nullptr;
    widgets::TRDXEdit* summaryCount_ = nullptr;
    widgets::TRDXEdit* seller_ = nullptr;
    /// Never shown: it holds the letter that the two boxes stand for.
    widgets::TRDXEdit* mark_ = nullptr;
    widgets::TRDXCheckBox* summary_ = nullptr;
    widgets::TRDXCheckBox* apportion_ = nullptr;
    widgets::TRDXCodeComboBox* directDeduction_ = nullptr;
    QLabel* explanation_ = nullptr;
    QLabel* utilityNote_ = nullptr;
    QLabel* carrierNote_ = nullptr;
};

}  // namespace invoices
