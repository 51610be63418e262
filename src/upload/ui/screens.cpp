/*
 * Opens the upload screens for the main windows. Each step gets a Desktop of its own, which owns
 * the windows, engine dialogs, reports and payment provider and lends them to the step as a
 * StepContext.
 */
#include "upload/ui/screens.h"

#include "audit/ui/return_error_reports.h"
#include "platform/paths.h"
#include "platform/prompter.h"
#include "platform/settings.h"
#include "upload/sites.h"
#include "upload/ui/engine_dialogs.h"
#include "upload/ui/payment/payment_method_form.h"
#include "upload/ui/reissue_form.h"
#include "upload/ui/step_windows.h"
#include "upload/ui/version_form.h"

namespace upload {
namespace {

/// What the programs run a step with.
struct Desktop {
    StepWindows windows;
    EngineDialogs engineDialogs;
    audit::PreviewedReturnReports reports;
    NoPaymentProvider payments;

    // The context refers to this object's members, so the Desktop must outlive it. The callers
    // below use a temporary, which lasts until the step or the modal dialog has returned.
    StepContext Context() { return {windows, engineDialogs, reports, payments}; }
};

}  // namespace

bool ShowVersionCheck() {
    if (GetSiteKind() == SiteKind::Unknown) {
        platform::MsgInfo(
            QString(
                "尚未設定申報主機，無法檢查版本；建檔與審核不受影響。\r請在「%1」填入 [Hosts] 的 Filing。")
                .arg(platform::ProgramFile(platform::kSettingsFileName)));
        // False lets the program carry on, as no updater was started.
        return false;
    }
    return TWS005(CheckVersionWaiting()).ShowModal();
}

void ShowPaymentMethodForm(const QString& explanation) {
    if (platform::MsgOkCancel(explanation)) {
        TfrmQAVWS310().ShowModal();
    }
}

void RunQav250(StartedFrom startedFrom) {
    // Calls the overload that takes a context, not this function again.
    RunQav250(Desktop().Context(), startedFrom);
}

void RunQav280() {
    RunQav280(Desktop().Context());
}

void ShowReissueForm() {
    TWS004(Desktop().Context()).ShowModal();
}

}  // namespace upload
