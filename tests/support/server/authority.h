#pragma once

#include <QByteArray>
#include <QString>

namespace support {

/// A certificate with its private key, both PEM; the key is not encrypted.
struct Identity {
    QByteArray certificate;
    QByteArray key;

    /// The key as encrypted PKCS#8, PEM.
    QByteArray EncryptedKey(const QString& password) const;
};

/// A certificate authority that exists for one run.
class Authority {
public:
    Authority();

    /// The authority's own certificate, PEM.
    const QByteArray& Certificate() const { return own_.certificate; }

    /// For a TLS server; `altName` is "IP:127.0.0.1" or "DNS:name".
    Identity IssueServer(const QString& altName = "IP:127.0.0.1") const;
    /// With an RSA key, for a business or a person; `holderId` becomes the subject's serialNumber.
    Identity IssueHolder(const QString& commonName, const QString& holderId, bool expired = false) const;

private:
    Identity own_;
};

}  // namespace support
