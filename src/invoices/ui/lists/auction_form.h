#pragma once

#include "invoices/ui/lists/list_form.h"

namespace invoices {

/// The entry of the vouchers of goods bought at a court or enforcement auction.
class TfrmQAVWS202 : public ListForm {
public:
    explicit TfrmQAVWS202(rules::RuleContext context);

private:
    Verdict CheckEntry(bool isNew) override;
    void Stamp(platform::SqlRow& row, bool isNew) override;
    void ShowFields() override;

    void AddCaseFields();
    void AddVoucherFields();
    void AddAmountFields(widgets::FieldGrid& grid);
    void AddRebuildButton();

    void LoadCourtList();
    void LoadCaseWordList(const QString& court);
    void ShowCaseInPickers();
    void ShowDeductionUse();

    ItemNumbers itemNumbers_{kAuctionTable};
    widgets::TRDXCodeComboBox* courtPicker_ = nullptr;
    widgets::TRDXEdit* court_ = nullptr;
    widgets::TRDXCodeComboBox* caseWordPicker_ = nullptr;
    widgets::TRDXEdit* caseWord_ = nullptr;
    widgets::TRDXCodeComboBox* deductionCode_ = nullptr;
    widgets::TRDXCodeComboBox* deductionUse_ = nullptr;
    bool showingCase_ = false;  ///< The pickers are following the edits, not the user.
};

}  // namespace invoices
