/*
 * Answers the upload steps' requests with real windows. The choosers and forms open, wait and
 * return the choice, with no value when the user gives none. The progress window is different: it
 * stays in state_ from ShowUploadState to the end of ShowUploadStateModal, and the calls that
 * change it in between rely on it being there.
 */
#include "upload/ui/step_windows.h"

#include "audit/returns/filing.h"
#include "common/text.h"
#include "upload/ui/certificate_dialogs.h"
#include "upload/ui/payment/credit_card_form.h"
#include "widgets/choosers/database_chooser.h"
#include "widgets/choosers/file_chooser.h"

namespace upload {

std::optional<ChosenFilings> StepWindows::ChooseFilings() {
    const auto chosen = widgets::SelectFiles(
        {.patterns = {QString("*") + audit::kDeclarationFile},
         .caption = "申報上傳",
         .furtherAdvice =
             "若使用活期(儲蓄)帳戶繳稅，申報作業需使用工商憑證做為身份認證方式進行申報及以公司帳戶扣款。"});
    if (!chosen) {
        return std::nullopt;
    }
    return ChosenFilings{chosen->folder, chosen->bans};
}

std::optional<ChosenFilings> StepWindows::ChooseBatch(int limit) {
    const QString caption = "整批申報上傳";
    const auto agents = widgets::SelectOneAgent(caption);
    // value(0) gives an empty string for an empty list, so a cancelled choice, no agent and a
    // blank number all end in the same return below.
    const QString agent = agents ? common::Trim(agents->bans.value(0)) : QString();
    if (agent.isEmpty()) {
        return std::nullopt;
    }
    const auto clients = widgets::SelectSameAgentBAN({agents->folder, agent, caption + ' ' + agent, limit});
    if (!clients) {
        return std::nullopt;
    }
    // The agent's number goes along as a third value, which ChooseFilings leaves at its default.
    return ChosenFilings{clients->folder, clients->bans, agent};
}

std::optional<CertKind> StepWindows::AskCertType(bool offersCitizenCard) {
    return TfmAskCertType(offersCitizenCard).Ask();
}

void StepWindows::ShowCreditCardForm(CreditCardPayment& payment) {
    TWSCreditCard(payment).ShowModal();
}

void StepWindows::ShowUploadState(const QStringList& bans) {
    // A new window for each run, with one row for each of these BANs; one left from before is
    // replaced.
    state_ = std::make_unique<TWSUploadState>(bans);
    state_->ShowUploadState();
}

void StepWindows::LocateUploadStateBan(const QString& ban) {
    state_->LocateUploadStateBan(ban);
}

void StepWindows::SetPayState(const QString& ban, const QString& text) {
    state_->SetUploadStateField(ban, TWSUploadState::Field::PAY, text);
}

void StepWindows::MarkFiled(const QString& ban) {
    state_->MarkFiled(ban);
}

void StepWindows::ShowUploadStateModal() {
    state_->ShowUploadStateModal();
    // Dropped once the user has closed it. After this, ShowUploadState must come first again.
    state_.reset();
}

}  // namespace upload
