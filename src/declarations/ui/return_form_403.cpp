/*
 * Adds three buttons to the return screen that open the two direct-deduction schedules and the
 * annual adjustment. Amounts travel both ways: input taxes are offered to the first schedule
 * before it opens, and results come back through `Change`, which also refreshes the boxes. The
 * adjustment and the saving of a return can instead end in sales entry, for which this screen
 * closes.
 */
#include "declarations/ui/return_form_403.h"

#include "declarations/return_supplements.h"
#include "declarations/ui/adjustment_form.h"
#include "declarations/ui/apportionment_form.h"
#include "declarations/ui/foreign_services_form.h"
#include "platform/prompter.h"
#include "widgets/dialog.h"
#include "widgets/guard.h"

namespace declarations {

TFrmQAVWS132_3B::TFrmQAVWS132_3B(SalesEntryOpener openSalesEntry)
    : ReturnForm(rules::FormKind::Form403),
      openSalesEntry_(std::move(openSalesEntry)),
      apportionment_(MakeButton("BTNDedu1", "直接扣抵[&D]", [this] { OpenApportionment(); })),
      foreignServices_(MakeButton("BTNDedu2", "直接扣抵[&D]", [this] { OpenForeignServices(); })),
      adjustment_(MakeButton("BTNAdjTax", "兼營稅額調整表(&E)", [this] { OpenAdjustment(); })) {
    AddToPageOf(51, apportionment_);
    AddToPageOf(76, foreignServices_);
    AddTool(adjustment_);
    Box(105).Spec().check = [this](const QString&) { return CheckAdjustmentBoxes(Return()); };
}

QPushButton* TFrmQAVWS132_3B::MakeButton(const QString& name, const QString& caption,
                                         std::function<void()> onClick) {
    auto* button = widgets::Named<QPushButton>(name, caption, this);
    // Clicking the button leaves the keyboard focus in the amount box, and Tab passes over it.
    button->setFocusPolicy(Qt::NoFocus);
    // Stays disabled until `ShowBusiness` finds a loaded return that allows the action.
    button->setEnabled(false);
    widgets::OnClick(button, std::move(onClick));
    return button;
}

void TFrmQAVWS132_3B::ShowBusiness() {
    ReturnForm::ShowBusiness();
    apportionment_->setEnabled(Return().UsesDirectDeduction());
    foreignServices_->setEnabled(Return().UsesDirectDeduction());
    adjustment_->setEnabled(Return().IsLoaded());
}

void TFrmQAVWS132_3B::TakeCreditableTax(const ScheduleOwner& owner, int64_t tax) {
    // The keys are compared because the schedule reports its own owner, which need not be the
    // return on the screen; a total for another return is ignored.
    if (Return().IsLoaded() && owner.Key() == ScheduleOwnerOf(Return()).Key()) {
        Change([tax](TaxReturn& form) { form.Set(51, tax); });
    }
}

void TFrmQAVWS132_3B::OpenApportionment() {
    OfferInputTaxesToSchedule(Return());
    TFrmQAVWS133B(ScheduleOwnerOf(Return()), std::bind_front(&TFrmQAVWS132_3B::TakeCreditableTax, this))
        .ShowModal();
}

void TFrmQAVWS132_3B::OpenForeignServices() {
    TFrmQAVWS134B(ScheduleOwnerOf(Return())).ShowModal();
    // Runs however the dialog was closed, since its result is not looked at.
    Change(OfferForeignServicesFromSchedule);
}

void TFrmQAVWS132_3B::OpenAdjustment() {
    const database::TBanRec& business = Return().Facts().business;
    const std::optional<rules::AdjustmentMethod> method = rules::MethodOfMark(business.DCRD_MK);
    // Without a method for the business's mark there is no sheet to open, so the button does
    // nothing.
    if (!method) {
        return;
    }
    platform::MsgInfo(
        "稅額調整表登錄說明：\r\r"
        "若需申報稅額調整表，請依據申報資料填寫所屬起迄年月之間每期/月的調整資料。\r\r"
        "如不需跨年調整，按期申報者應填寫6筆記錄，按月申報者應填12筆記錄。\r\r如有疑議請逕洽所轄Venhal。");
    if (!ShowAdjustmentSheet(business, *method)) {
        return;
    }
    if (AskToKeyExemptSales(Return())) {
        LeaveForSalesEntry();
    } else {
        Change(OfferAdjustmentTax);
    }
}

bool TFrmQAVWS132_3B::ConfirmSave(bool adding) {
    const bool confirmed = ReturnForm::ConfirmSave(adding);
    // The question is asked only after the save has been confirmed, and the answer is kept until
    // `AfterSave`, because the screen may be left only once the data is stored. Each confirmation
    // overwrites the previous answer.
    leavesAfterSave_ = confirmed && AskToReviewExemptSales(Return());
    return confirmed;
}

void TFrmQAVWS132_3B::AfterSave() {
    if (leavesAfterSave_) {
        LeaveForSalesEntry();
    } else {
        ReturnForm::AfterSave();
    }
}

void TFrmQAVWS132_3B::LeaveForSalesEntry() {
    // The BAN is handed over while the return is still there; only then does the screen close.
    openSalesEntry_(Return().Ban());
    widgets::CloseScreen(*this);
}

}  // namespace declarations
