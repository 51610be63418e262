#pragma once

#include "declarations/adjustment_entry.h"
#include "declarations/ui/ruled_grid.h"
#include "widgets/form/entry_form.h"

namespace declarations {

/// The annual adjustment of one business: a row for each filing period, the year's sums, and the tax that
/// follows from them. The two methods differ in their columns and their formula only.
class AdjustmentForm : public widgets::EntryForm {
protected:
    AdjustmentForm(database::TBanRec business, rules::AdjustmentMethod method);

    bool CloseQuery() override;

private:
    void AddDates();
    void AddAmounts();
    void AddResult();
    void AddRowList();
    void ConnectSaving();
    void ConnectBrowsing();

    AdjustmentDates Dates() const;
    void ShowEndPeriod();
    void ShowAdjuTotals();

    database::TBanRec business_;
    rules::AdjustmentMethod method_;
    /// In the order of the method's columns.
    std::vector<QLabel*> sums_;
    QLabel* ratio_ = nullptr;
    QLabel* tax_ = nullptr;
    /// Agreed for the save in progress.
    std::optional<SheetAlignment> alignment_;
};

/// The sheet of the direct-deduction method.
class TfrmQAVWS143A : public AdjustmentForm {
public:
    explicit TfrmQAVWS143A(database::TBanRec business)
        : AdjustmentForm(std::move(business), rules::AdjustmentMethod::Direct) {}
};

/// The sheet of the proportional method.
class TfrmQAVWS143B : public AdjustmentForm {
public:
    explicit TfrmQAVWS143B(database::TBanRec business)
        : AdjustmentForm(std::move(business), rules::AdjustmentMethod::Proportional) {}
};

/// Deletes the business's rows of the other method, once the user agrees, and shows this method's sheet
/// modally. False when the user kept those rows and no sheet was shown.
bool ShowAdjustmentSheet(const database::TBanRec& business, rules::AdjustmentMethod method);

}  // namespace declarations
