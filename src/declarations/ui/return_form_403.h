#pragma once

#include <QPushButton>

#include "declarations/schedule.h"
#include "declarations/ui/return_form.h"
#include "declarations/ui/screens.h"

namespace declarations {

/// Form 403, for a business that also has exempt or special-rate sales. It opens the two direct-deduction
/// schedules and the annual adjustment, and takes their results over.
class TFrmQAVWS132_3B : public ReturnForm {
public:
    explicit TFrmQAVWS132_3B(SalesEntryOpener openSalesEntry);

    /// Puts the total of a stored schedule 1 into box 51, if the schedule belongs to the return shown.
    void TakeCreditableTax(const ScheduleOwner& owner, int64_t tax);

protected:
    void ShowBusiness() override;
    bool ConfirmSave(bool adding) override;
    void AfterSave() override;

private:
    QPushButton* MakeButton(const QString& name, const QString& caption, std::function<void()> onClick);
    void OpenApportionment();
    void OpenForeignServices();
    void OpenAdjustment();
    void LeaveForSalesEntry();

    SalesEntryOpener openSalesEntry_;
    QPushButton* apportionment_;
    QPushButton* foreignServices_;
    QPushButton* adjustment_;
    bool leavesAfterSave_ = false;
};

}  // namespace declarations
