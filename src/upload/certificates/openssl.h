#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

/// The X.509 and CMS operations behind the diskette certificate and the certificate cards.
namespace upload::openssl {

template <auto Free>
struct Deleter {
    template <typename T>
    void operator()(T* object) const {
        Free(object);
    }
};

using Bio = std::unique_ptr<BIO, Deleter<BIO_free>>;
using Certificate = std::unique_ptr<X509, Deleter<X509_free>>;
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using EncryptedKey = std::unique_ptr<X509_SIG, Deleter<X509_SIG_free>>;

/// These read PEM or DER and give null for anything else. A key is encrypted PKCS#8.
Certificate ReadCertificate(const QByteArray& bytes);
EncryptedKey ReadEncryptedKey(const QByteArray& bytes);

/// Null for a wrong password.
Key DecryptKey(const X509_SIG& key, const QString& password);
bool BelongTogether(const X509& certificate, const EVP_PKEY& key);

/// One attribute of the certificate's subject, for example NID_commonName.
QString SubjectField(const X509& certificate, int nid);
QString SerialNumberHex(const X509& certificate);
bool HasExpired(const X509& certificate);

/// CMS SignedData (DER, SHA-256) holding `content` and the certificate. Empty on failure.
QByteArray Sign(const QByteArray& content, X509& certificate, EVP_PKEY& key);

/// The same for an RSA key that is out of reach: `signDigestInfo` pads and signs the given bytes
/// (PKCS#1 v1.5), or gives nothing.
QByteArray SignWith(const QByteArray& content, X509& certificate,
                    const std::function<QByteArray(const QByteArray&)>& signDigestInfo);

struct SignedContent {
    QByteArray content;
    QByteArray certificate;  ///< The signer's, DER.
    QByteArray signature;
};

bool IsCms(const QByteArray& bytes);

/// Checks the signature against the certificate inside; whether that certificate is trusted is not asked.
std::optional<SignedContent> Verify(const QByteArray& signedData);

/// CMS EnvelopedData (DER, AES-256) that only `recipient` can open. Empty on failure.
QByteArray Encrypt(const QByteArray& content, X509& recipient);
std::optional<QByteArray> Decrypt(const QByteArray& envelope, X509& recipient, EVP_PKEY& key);

}  // namespace upload::openssl
