/*
 * Opens the declaration screens. Most entry points lock the menu, ask a launcher what to open and,
 * on an answer, hand a new form to the shell. OpenDeclarationForm can also be called directly and
 * brings forward a return of the same kind if one is open. The apportionment schedule is given
 * HandToOpenReturn, through which its total reaches open 403 returns.
 */
#include "declarations/ui/screens.h"

#include "common/settings_files.h"
#include "declarations/ui/adjustment_form.h"
#include "declarations/ui/adjustment_launcher.h"
#include "declarations/ui/apportionment_form.h"
#include "declarations/ui/foreign_services_form.h"
#include "declarations/ui/form_chooser.h"
#include "declarations/ui/return_form_403.h"
#include "declarations/ui/schedule_launcher.h"

namespace declarations {
namespace {

using rules::FormKind;
using widgets::CurrentShell;

// Only the 403 form takes `openSalesEntry`.
std::unique_ptr<ReturnForm> MakeReturnForm(FormKind kind, const SalesEntryOpener& openSalesEntry) {
    if (kind == FormKind::Form401) {
        return std::make_unique<TFrmQAVWS132_1B>();
    }
    if (kind == FormKind::Form403) {
        return std::make_unique<TFrmQAVWS132_3B>(openSalesEntry);
    }
    return std::make_unique<TFrmQAVWS132_4B>();
}

void HandToOpenReturn(const ScheduleOwner& owner, int64_t total) {
    for (QWidget* window : CurrentShell().MdiChildren()) {
        // Windows of other types are skipped, and with no 403 return open the total goes nowhere.
        if (auto* form = dynamic_cast<TFrmQAVWS132_3B*>(window)) {
            form->TakeCreditableTax(owner, total);
        }
    }
}

}  // namespace

void ChooseDeclarationForm(const SalesEntryOpener& openSalesEntry) {
    // The lock lasts until the function returns, so it covers both the question and the opening of
    // the form.
    const widgets::MenuLock menuLock;
    if (const std::optional<FormKind> kind = TWS131().Ask()) {
        OpenDeclarationForm(*kind, openSalesEntry);
    }
}

void OpenDeclarationForm(FormKind kind, const SalesEntryOpener& openSalesEntry) {
    // The match is by kind, so a 401 and a 403 can be open together. A form found this way does
    // not get LoadBusiness called here.
    if (widgets::ActivateOpenForm<ReturnForm>(
            [kind](const ReturnForm& form) { return form.Return().Kind() == kind; })) {
        return;
    }
    std::unique_ptr<ReturnForm> made = MakeReturnForm(kind, openSalesEntry);
    // The reference is taken before the move, which leaves `made` empty while the form lives on
    // with the shell.
    ReturnForm& form = *made;
    CurrentShell().OpenMdiChild(std::move(made));
    form.LoadBusiness(common::GetCurrBan());
}

void OpenApportionmentSchedule() {
    const widgets::MenuLock menuLock;
    // The launcher is a temporary and is gone before the schedule opens; only the answer is kept.
    if (const std::optional<ScheduleOwner> owner = TFrmQAVWS133_1().Ask()) {
        CurrentShell().OpenMdiChild(std::make_unique<TFrmQAVWS133B>(*owner, HandToOpenReturn));
    }
}

void OpenForeignServicesSchedule() {
    const widgets::MenuLock menuLock;
    if (const std::optional<ScheduleOwner> owner = TFrmQAVWS134_1().Ask()) {
        // Unlike the apportionment schedule, this one gets no callback to an open return.
        CurrentShell().OpenMdiChild(std::make_unique<TFrmQAVWS134B>(*owner));
    }
}

void ShowAnnualAdjustment(rules::AdjustmentMethod method) {
    const widgets::MenuLock menuLock;
    if (const std::optional<database::TBanRec> business = TFrmQAVWS143(method).Ask()) {
        ShowAdjustmentSheet(*business, method);
    }
}

}  // namespace declarations
