#pragma once

#include "annex/dialogs.h"
#include "upload/certificates/card_client.h"

namespace annex {

/// What ties a request to the last filing upload of a business.
struct SealFacts {
    QString ban;
    QString period;
    QString filingSerial;
    QString t02Crc;
    QString t08Crc;

    static SealFacts OfLastFiling(const QString& ban);

    /// The present time and the facts, followed, for an upload, by the file's name and extension.
    QString Text(const QStringList& file = {}) const;
};

/// Seals texts for one kind of credentials. The card asks for its PIN at the first seal only.
class Sealer {
public:
    Sealer(upload::CertKind kind, AnnexDialogs& dialogs);

    upload::CertKind Kind() const { return kind_; }
    upload::CardClient& Card() { return card_; }

    /// Base64 of the text itself for a password, of the signed text for a card. Nothing when the user gave up
    /// at the PIN.
    std::optional<QString> Seal(const QString& text);

private:
    upload::CertKind kind_;
    upload::CardClient card_;
};

}  // namespace annex
