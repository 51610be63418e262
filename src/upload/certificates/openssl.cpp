#include "upload/certificates/openssl.h"

#include <QCryptographicHash>
#include <QScopeGuard>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>

#include "platform/clock.h"

namespace upload::openssl {
namespace {

using Cms = std::unique_ptr<CMS_ContentInfo, Deleter<CMS_ContentInfo_free>>;

/// The DER that precedes a SHA-256 digest in a DigestInfo (RFC 8017, section 9.2).
constexpr char kSha256DigestInfoHex[] = "3031300d060960864801650304020105000420";

/// Failures here are expected ones. Left in OpenSSL's queue they would surface in the next TLS call.
auto ClearErrorsOnReturn() {
    return qScopeGuard(ERR_clear_error);
}

Bio Reader(const QByteArray& bytes) {
    return Bio(BIO_new_mem_buf(bytes.constData(), static_cast<int>(bytes.size())));
}

QByteArray Written(BIO& memory) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(&memory, &data);
    return {data, size};
}

bool IsPem(const QByteArray& bytes) {
    return bytes.contains("-----BEGIN ");
}

Cms ReadCms(const QByteArray& bytes) {
    return Cms(d2i_CMS_bio(Reader(bytes).get(), nullptr));
}

QByteArray ToDer(CMS_ContentInfo& cms) {
    const Bio out(BIO_new(BIO_s_mem()));
    return i2d_CMS_bio(out.get(), &cms) == 1 ? Written(*out) : QByteArray();
}

bool SetBytes(ASN1_STRING* target, const QByteArray& bytes) {
    return ASN1_STRING_set(target, bytes.constData(), static_cast<int>(bytes.size())) == 1;
}

QByteArray Bytes(const ASN1_STRING* text) {
    return {reinterpret_cast<const char*>(ASN1_STRING_get0_data(text)), ASN1_STRING_length(text)};
}

}  // namespace

Certificate ReadCertificate(const QByteArray& bytes) {
    const auto tidy = ClearErrorsOnReturn();
    const Bio in = Reader(bytes);
    return Certificate(IsPem(bytes) ? PEM_read_bio_X509(in.get(), nullptr, nullptr, nullptr)
                                    : d2i_X509_bio(in.get(), nullptr));
}

EncryptedKey ReadEncryptedKey(const QByteArray& bytes) {
    const auto tidy = ClearErrorsOnReturn();
    const Bio in = Reader(bytes);
    return EncryptedKey(IsPem(bytes) ? PEM_read_bio_PKCS8(in.get(), nullptr, nullptr, nullptr)
                                     : d2i_PKCS8_bio(in.get(), nullptr));
}

Key DecryptKey(const X509_SIG& key, const QString& password) {
    const auto tidy = ClearErrorsOnReturn();
    const QByteArray secret = password.toUtf8();
    const std::unique_ptr<PKCS8_PRIV_KEY_INFO, Deleter<PKCS8_PRIV_KEY_INFO_free>> plain(
        PKCS8_decrypt(&key, secret.constData(), static_cast<int>(secret.size())));
    return Key(plain ? EVP_PKCS82PKEY(plain.get()) : nullptr);
}

bool BelongTogether(const X509& certificate, const EVP_PKEY& key) {
    const auto tidy = ClearErrorsOnReturn();
    return X509_check_private_key(&certificate, &key) == 1;
}

QString SubjectField(const X509& certificate, int nid) {
    const X509_NAME* subject = X509_get_subject_name(&certificate);
    const int index = X509_NAME_get_index_by_NID(subject, nid, -1);
    if (index < 0) {
        return {};
    }
    unsigned char* utf8 = nullptr;
    const int size =
        ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, index)));
    const auto release = qScopeGuard([utf8] { OPENSSL_free(utf8); });
    return size > 0 ? QString::fromUtf8(reinterpret_cast<const char*>(utf8), size) : QString();
}

QString SerialNumberHex(const X509& certificate) {
    return Bytes(X509_get0_serialNumber(&certificate)).toHex().toUpper();
}

bool HasExpired(const X509& certificate) {
    time_t now = platform::Now().toSecsSinceEpoch();
    return X509_cmp_time(X509_get0_notAfter(&certificate), &now) < 0;
}

QByteArray Sign(const QByteArray& content, X509& certificate, EVP_PKEY& key) {
    const auto tidy = ClearErrorsOnReturn();
    const Cms cms(CMS_sign(&certificate, &key, nullptr, Reader(content).get(), CMS_BINARY | CMS_NOATTR));
    return cms ? ToDer(*cms) : QByteArray();
}

QByteArray SignWith(const QByteArray& content, X509& certificate,
                    const std::function<QByteArray(const QByteArray&)>& signDigestInfo) {
    const auto tidy = ClearErrorsOnReturn();
    // OpenSSL lays out the structure around the public key; content and signature are then put in by hand.
    // Without signed attributes the signature covers the digest of the content itself.
    constexpr unsigned kFlags = CMS_BINARY | CMS_NOATTR | CMS_PARTIAL;
    const Cms cms(CMS_sign(nullptr, nullptr, nullptr, nullptr, kFlags));
    CMS_SignerInfo* signer =
        cms ? CMS_add1_signer(cms.get(), &certificate, X509_get0_pubkey(&certificate), EVP_sha256(), kFlags)
            : nullptr;
    if (signer == nullptr) {
        return {};
    }
    const QByteArray signature =
        signDigestInfo(QByteArray::fromHex(kSha256DigestInfoHex) +
                       QCryptographicHash::hash(content, QCryptographicHash::Sha256));
    const bool complete = !signature.isEmpty() &&
                          SetBytes(CMS_SignerInfo_get0_signature(signer), signature) &&
                          SetBytes(*CMS_get0_content(cms.get()), content);
    return complete ? ToDer(*cms) : QByteArray();
}

bool IsCms(const QByteArray& bytes) {
    const auto tidy = ClearErrorsOnReturn();
    return ReadCms(bytes) != nullptr;
}

std::optional<SignedContent> Verify(const QByteArray& signedData) {
    const auto tidy = ClearErrorsOnReturn();
    const Cms cms = ReadCms(signedData);
    const Bio content(BIO_new(BIO_s_mem()));
    if (!cms || CMS_verify(cms.get(), nullptr, nullptr, nullptr, content.get(),
                           CMS_BINARY | CMS_NO_SIGNER_CERT_VERIFY) != 1) {
        return std::nullopt;
    }
    CMS_SignerInfo* signer = sk_CMS_SignerInfo_value(CMS_get0_SignerInfos(cms.get()), 0);
    X509* certificate = nullptr;
    CMS_SignerInfo_get0_algs(signer, nullptr, &certificate, nullptr, nullptr);
    const Bio der(BIO_new(BIO_s_mem()));
    i2d_X509_bio(der.get(), certificate);
    return SignedContent{Written(*content), Written(*der), Bytes(CMS_SignerInfo_get0_signature(signer))};
}

QByteArray Encrypt(const QByteArray& content, X509& recipient) {
    const auto tidy = ClearErrorsOnReturn();
    const Cms cms(CMS_encrypt(nullptr, nullptr, EVP_aes_256_cbc(), CMS_BINARY | CMS_PARTIAL));
    const bool complete = cms && CMS_add1_recipient_cert(cms.get(), &recipient, 0) != nullptr &&
                          CMS_final(cms.get(), Reader(content).get(), nullptr, CMS_BINARY) == 1;
    return complete ? ToDer(*cms) : QByteArray();
}

std::optional<QByteArray> Decrypt(const QByteArray& envelope, X509& recipient, EVP_PKEY& key) {
    const auto tidy = ClearErrorsOnReturn();
    const Cms cms = ReadCms(envelope);
    const Bio content(BIO_new(BIO_s_mem()));
    if (!cms || CMS_decrypt(cms.get(), &key, &recipient, nullptr, content.get(), CMS_BINARY) != 1) {
        return std::nullopt;
    }
    return Written(*content);
}

}  // namespace upload::openssl
