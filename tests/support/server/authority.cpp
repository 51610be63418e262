/*
 * Makes X.509 certificates with OpenSSL for the support servers. The constructor issues a
 * self-signed authority whose random name keeps two runs apart, and stores it in the one field
 * that both public issuing methods sign with. They fill in an Order, and Issue turns it into a
 * certificate and a fresh key, both as PEM text. Since an Identity holds only text, keys and
 * issuer certificates are parsed again each time they are used.
 */
#include "support/server/authority.h"

#include <QRandomGenerator>
#include <QUuid>

#include <openssl/x509v3.h>

#include "support/server/openssl_handles.h"

namespace support {
namespace {

struct Order {
    QString commonName;
    QString holderId;
    bool rsa = false;
    bool expired = false;
    QList<std::pair<int, QByteArray>> extensions;
};

// An empty text adds no entry at all, so a server certificate has no serialNumber in its subject.
void AddName(X509& certificate, int nid, const QString& text) {
    if (!text.isEmpty()) {
        X509_NAME_add_entry_by_NID(X509_get_subject_name(&certificate), nid, MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char*>(text.toUtf8().constData()), -1, -1,
                                   0);
    }
}

QByteArray KeyPem(EVP_PKEY& key, const QByteArray& password) {
    return Captured([&](BIO* out) {
        return PEM_write_bio_PKCS8PrivateKey(out, &key, password.isEmpty() ? nullptr : EVP_aes_256_cbc(),
                                             password.constData(), static_cast<int>(password.size()), nullptr,
                                             nullptr);
    });
}

/// Without an issuer the certificate signs itself.
Identity Issue(const Order& order, const Identity* issuer) {
    const auto key = Own(order.rsa ? EVP_RSA_gen(2048) : EVP_EC_gen("P-256"), EVP_PKEY_free);
    const auto certificate = Own(X509_new(), X509_free);
    X509* const made = certificate.get();
    X509_set_version(made, X509_VERSION_3);
    // The random value has 32 bits; adding a 64-bit 1 gives 1 to 4294967296, so the serial number
    // is neither zero nor wrapped round.
    ASN1_INTEGER_set_uint64(X509_get_serialNumber(made),
                            QRandomGenerator::global()->generate() + uint64_t{1});
    // Wide enough for the real clock and for every date at which a test stops it.
    ASN1_TIME_set_string_X509(X509_getm_notBefore(made), "20000101000000Z");
    ASN1_TIME_set_string_X509(X509_getm_notAfter(made),
                              order.expired ? "20010101000000Z" : "20991231000000Z");
    AddName(*made, NID_commonName, order.commonName);
    AddName(*made, NID_serialNumber, order.holderId);
    X509_set_pubkey(made, key.get());
    for (const auto& [nid, value] : order.extensions) {
        const auto extension = Own(X509V3_EXT_conf_nid(nullptr, nullptr, nid, value), X509_EXTENSION_free);
        X509_add_ext(made, extension.get(), -1);
    }
    // The self-signed case copies the certificate's own subject, so the names must already be set.
    X509_set_issuer_name(made,
                         X509_get_subject_name(issuer ? PemCertificate(issuer->certificate).get() : made));
    // The signature covers all that was set above; a later change to the certificate would make it
    // invalid.
    X509_sign(made, issuer ? PemKey(issuer->key).get() : key.get(), EVP_sha256());
    return {Captured([&](BIO* out) { return PEM_write_bio_X509(out, made); }), KeyPem(*key, {})};
}

}  // namespace

// An empty password makes KeyPem choose no cipher, and the result is then a plain PKCS#8 key.
QByteArray Identity::EncryptedKey(const QString& password) const {
    return KeyPem(*PemKey(key), password.toUtf8());
}

Authority::Authority()
    : own_(Issue({.commonName = "Test authority " + QUuid::createUuid().toString(QUuid::Id128),
                  .extensions = {{NID_basic_constraints, "critical,CA:TRUE"}}},
                 nullptr)) {}

Identity Authority::IssueServer(const QString& altName) const {
    return Issue({.commonName = "Test server", .extensions = {{NID_subject_alt_name, altName.toLatin1()}}},
                 &own_);
}

Identity Authority::IssueHolder(const QString& commonName, const QString& holderId, bool expired) const {
    return Issue({.commonName = commonName, .holderId = holderId, .rsa = true, .expired = expired}, &own_);
}

}  // namespace support
