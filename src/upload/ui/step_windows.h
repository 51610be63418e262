/*
 * Implements the step dialogs with windows, keeping one progress window alive across several calls
 * while the other dialogs last for a single call.
 */
#pragma once

#include "upload/steps/step_dialogs.h"
#include "upload/ui/upload_state_window.h"

namespace upload {

/// The upload steps' dialogs as real windows.
class StepWindows : public StepDialogs {
public:
    std::optional<ChosenFilings> ChooseFilings() override;
    std::optional<ChosenFilings> ChooseBatch(int limit) override;
    std::optional<CertKind> AskCertType(bool offersCitizenCard) override;
    void ShowCreditCardForm(CreditCardPayment& payment) override;

    void ShowUploadState(const QStringList& bans) override;
    void LocateUploadStateBan(const QString& ban) override;
    void SetPayState(const QString& ban, const QString& text) override;
    void MarkFiled(const QString& ban) override;
    void ShowUploadStateModal() override;

private:
    // Null until ShowUploadState and again after ShowUploadStateModal. The calls between them use
    // it without a check.
    std::unique_ptr<TWSUploadState> state_;
};

}  // namespace upload
