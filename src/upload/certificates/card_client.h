#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "upload/certificates/smart_card.h"

namespace upload {

/// Reads and signs with the certificate card in the reader, through the PKCS#11 module that the setting
/// Certificates/CardModule names. Nothing here throws for a card's sake: a failure gives an empty result and
/// leaves a code for GetCHTErrCodeHex and GetCHTErrDesc.
///
/// No PIN is kept. Each typed PIN is shown to the card once; what lasts after a signature is the card's
/// login, so that further packages are signed without asking and no PIN can ever reach another card.
class CardClient {
public:
    /// Nothing means that the user cancelled.
    using AskPin = std::function<std::optional<QString>()>;

    explicit CardClient(AskPin askPin);

    /// The holder ID of the inserted card: the BAN for a business. Empty, after a message, on failure.
    QString GetCompanyCardHolderId();
    /// The same without messages.
    QString GetCertSID();

    /// CMS SignedData of `text`, in Base64.
    QString CertSingDataB64(const QString& text, const QString& pin);
    /// The same, asking for the PIN until the card signs or the user cancels.
    QString CertSingDataB64InputPin(const QString& text);
    /// The same, asking only when not logged in.
    QString SignText(const QString& text);

    /// Signs the Base64 text of the file `package` and writes `prefix` and the signed data as the one line of
    /// `signedFile`, asking for the PIN only when not logged in. Gives the reason when no file was written.
    [[nodiscard]] QString SignFileWithCard(const QString& prefix, const QString& package,
                                           const QString& signedFile);

    /// Logs out: the next signature asks for the PIN again.
    void ForgetPin();

    QString GetCHTErrCodeHex() const;
    /// Empty when the last call succeeded. For a reader program that cannot be loaded, it names the setting.
    QString GetCHTErrDesc() const;
    /// The last call failed because the reader program cannot be loaded: no card can be read this run.
    bool ModuleMissing() const { return lastError_ == CardCode::NoModule; }

private:
    void RegisterModuleOnce();
    std::unique_ptr<SmartCard> OpenCard();
    QString SignLoggedIn(const QString& text);
    QString LastErrorText() const;

    AskPin askPin_;
    std::unique_ptr<SmartCard> loggedIn_;
    CardCode lastError_ = CardCode::None;
};

/// Appends to the program log when LogTAXCHT is switched on in QAVPath.ini.
void WriteCHTLog(const QString& text);

}  // namespace upload
