/*
 * Derives a key and an IV from a password and runs data through OpenSSL's AES-256-CBC. Every
 * variant for strings, Base64, hexadecimal, streams and files converts its input, goes through
 * Encrypt or Decrypt, and converts the result; these two handle the padding and share Transform
 * for the cipher itself. The key and IV are the only state the cipher uses, so SetPassword has to
 * run before data is processed under a password.
 */
#include "components/aes_crypto.h"

#include <QCryptographicHash>
#include <algorithm>
#include <climits>
#include <memory>

#include <openssl/evp.h>

#include "components/base64.h"
#include "components/streams.h"
#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/settings.h"

namespace components {
namespace {

const unsigned char* Bytes(QByteArrayView bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

QString UpperHex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QByteArray ReadInput(const QString& inFile) {
    if (!platform::FileExists(inFile)) {
        throw platform::Error("File not found:" + inFile);
    }
    return platform::ReadFile(inFile);
}

}  // namespace

QByteArray Md5(QByteArrayView bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

TAESCrypto::TAESCrypto(const QString& password) {
    SetPassword(password);
}

void TAESCrypto::SetPassword(const QString& password) {
    const QByteArray salt = platform::ToCp950(platform::Setting("Cipher", "Salt"));
    QByteArray bytes = platform::ToCp950(password);
    password_ = password;
    // The 16-byte digest becomes 32 hexadecimal characters, and these characters themselves are
    // the 32 key bytes that AES-256 needs. Their case matters: lower-case digits would be another
    // key.
    key_ = Md5(bytes + salt).toHex().toUpper();
    // The key must be computed before this, since the reversal changes `bytes` in place. It
    // reverses CP950 bytes, not characters, so the two bytes of a Chinese character swap as well.
    std::reverse(bytes.begin(), bytes.end());
    iv_ = Md5(bytes + salt);
}

QString TAESCrypto::AesKey() const {
    return QString::fromLatin1(key_);
}

QString TAESCrypto::AesIV() const {
    return UpperHex(iv_);
}

QByteArray TAESCrypto::Transform(QByteArrayView blocks, bool encrypt) const {
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    QByteArray result(blocks.size(), Qt::Uninitialized);
    int written = 0;
    // The tests run in order, so a missing context is never used. OpenSSL takes the length as an
    // int, hence the limit.
    if (!context || blocks.size() > INT_MAX ||
        !EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, Bytes(key_), Bytes(iv_), encrypt) ||
        !EVP_CIPHER_CTX_set_padding(context.get(), 0) ||
        !EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char*>(result.data()), &written,
                          Bytes(blocks), static_cast<int>(blocks.size()))) {
        throw platform::Error("AES operation failed");
    }
    return result;
}

QByteArray TAESCrypto::Encrypt(QByteArrayView data) const {
    if (data.isEmpty()) {
        return {};
    }
    // Between 1 and 16: 20 bytes get 12 more, while 16 bytes get a whole further block, so that
    // Decrypt finds a count in the last byte.
    const qsizetype padding = kBlockSize - data.size() % kBlockSize;
    return Transform(data.toByteArray().append(padding, static_cast<char>(padding)), true);
}

QByteArray TAESCrypto::Decrypt(QByteArrayView data) const {
    if (data.isEmpty()) {
        return {};
    }
    if (data.size() % kBlockSize != 0) {
        throw platform::Error("Invalid buffer size for decryption");
    }
    QByteArray plain = Transform(data, false);
    // The data is not empty here, so there is a last byte. It says how many bytes to drop; a value
    // outside 1 to 16 drops a whole block instead.
    const auto padding = static_cast<unsigned char>(plain.back());
    plain.chop(padding >= 1 && padding <= kBlockSize ? padding : kBlockSize);
    return plain;
}

QByteArray TAESCrypto::EncryptStrToBytes(const QString& data) const {
    // The encoding is read at each call, so a text must be deciphered under the one that it was
    // enciphered with.
    const QByteArray bytes = QStringEncoder(Encoding).encode(data);
    return Encrypt(bytes);
}

QString TAESCrypto::EncryptStrToB64(const QString& data) const {
    return TBase64::Encode(EncryptStrToBytes(data));
}

QString TAESCrypto::EncryptStrToHex(const QString& data) const {
    return UpperHex(EncryptStrToBytes(data));
}

QByteArray TAESCrypto::DecryptB64ToBytes(QStringView data) const {
    return Decrypt(TBase64::Decode(data));
}

QString TAESCrypto::DecryptB64ToStr(QStringView data) const {
    // With this flag a leading byte order mark stays in the text as U+FEFF; DecryptHexToStr,
    // without it, drops the mark.
    return QStringDecoder(Encoding, QStringConverter::Flag::ConvertInitialBom)
        .decode(DecryptB64ToBytes(data));
}

QString TAESCrypto::DecryptHexToStr(QStringView data) const {
    // fromHex skips characters that are not hexadecimal digits.
    return QStringDecoder(Encoding).decode(Decrypt(QByteArray::fromHex(data.toLatin1())));
}

void TAESCrypto::EncryptStream(QIODevice& inStream, QIODevice& outStream) const {
    WriteToStream(outStream, Encrypt(ReadWholeStream(inStream)));
}

void TAESCrypto::DecryptStream(QIODevice& inStream, QIODevice& outStream) const {
    WriteToStream(outStream, Decrypt(inStream.readAll()));
}

QString TAESCrypto::EncryptStreamToB64(QIODevice& inStream) const {
    return TBase64::Encode(Encrypt(ReadWholeStream(inStream)));
}

void TAESCrypto::DecryptB64ToStream(QStringView data, QIODevice& outStream) const {
    WriteToStream(outStream, DecryptB64ToBytes(data));
}

void TAESCrypto::EncryptFile(const QString& inFile, const QString& outFile) const {
    // The input is read and enciphered in full before writing starts, so a failure there does not
    // touch `outFile`.
    platform::WriteFile(outFile, Encrypt(ReadInput(inFile)));
}

void TAESCrypto::DecryptFile(const QString& inFile, const QString& outFile) const {
    platform::WriteFile(outFile, Decrypt(ReadInput(inFile)));
}

}  // namespace components
