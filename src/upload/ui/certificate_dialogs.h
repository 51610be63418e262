#pragma once

#include <QButtonGroup>
#include <QLineEdit>
#include <optional>

#include "upload/request.h"
#include "widgets/dialog.h"

// In each of these dialogs `Ask` shows it modally and gives nothing when it is cancelled or closed.
namespace upload {

/// Chooses how a filing is authenticated.
class TfmAskCertType : public widgets::Dialog {
public:
    /// Only an agent's batch can use the citizen card.
    explicit TfmAskCertType(bool offersCitizenCard);

    std::optional<CertKind> Ask();

private:
    QButtonGroup kinds_;
};

/// Asks for an account's password. One that is too weak ends the dialog as cancelling does.
class TfmAskCertPasswd : public widgets::Dialog {
public:
    explicit TfmAskCertPasswd(const QString& account);

    std::optional<QString> Ask();

private:
    void AddRevealButton();
    void Confirm();

    QLineEdit* edtPasswd_ = widgets::Named<QLineEdit>("edtPasswd");
};

/// Asks for the PIN of the certificate card.
class TfmInputPIN : public widgets::Dialog {
public:
    TfmInputPIN();

    std::optional<QString> Ask();

private:
    QLineEdit* edtPIN_ = widgets::Named<QLineEdit>("edtPIN");
};

}  // namespace upload
