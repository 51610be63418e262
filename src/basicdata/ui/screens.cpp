/*
 * Opens the basic-data screens as child windows of the shell or modally; only the agent form is
 * first looked for among the open ones.
 */
#include "basicdata/ui/screens.h"

#include "basicdata/ui/agent_form.h"
#include "basicdata/ui/applicant_form.h"
#include "basicdata/ui/conversion_dialog.h"

namespace basicdata {

void OpenApplicantForm(LosnNoticeHandler showLosnNotice) {
    widgets::CurrentShell().OpenMdiChild(std::make_unique<TFrmQAVWS101B>(std::move(showLosnNotice)));
}

void ShowApplicantFormModal(LosnNoticeHandler showLosnNotice) {
    TFrmQAVWS101B(std::move(showLosnNotice)).ShowModal();
}

void OpenAgentForm() {
    if (!widgets::ActivateOpenForm<TfrmQAVWS171B>([](const TfrmQAVWS171B&) { return true; })) {
        widgets::CurrentShell().OpenMdiChild(std::make_unique<TfrmQAVWS171B>());
    }
}

void ShowAgentFormModal() {
    TfrmQAVWS171B().ShowModal();
}

void ShowConversionDialog() {
    // The lock needs a name: an unnamed temporary would end with its own statement, before the
    // dialog is shown.
    const widgets::MenuLock menuLock;
    TFrmQAVWS102().ShowModal();
}

}  // namespace basicdata
