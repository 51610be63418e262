#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QStringConverter>

namespace components {

/// AES-256-CBC under a key and an IV derived from a password and the setting [Cipher] Salt.
///
/// The derivation and the fixed IV are part of formats that others read, so equal data always gives equal
/// cipher data. A wrong password is not detected here: callers check what they deciphered.
class TAESCrypto {
public:
    /// Key and IV are all zero until a password is set.
    TAESCrypto() = default;
    explicit TAESCrypto(const QString& password);

    /// The encoding of plain texts.
    QStringConverter::Encoding Encoding = QStringConverter::Utf8;

    void SetPassword(const QString& password);
    const QString& Password() const { return password_; }
    /// The key's 32 bytes, which are themselves hexadecimal digits.
    QString AesKey() const;
    /// The IV as 32 upper-case hexadecimal digits.
    QString AesIV() const;

    /// Pads as PKCS#7 does, except that empty data stays empty.
    QByteArray Encrypt(QByteArrayView data) const;
    /// Throws unless the length is a multiple of 16.
    QByteArray Decrypt(QByteArrayView data) const;

    QByteArray EncryptStrToBytes(const QString& data) const;
    QString EncryptStrToB64(const QString& data) const;
    QString EncryptStrToHex(const QString& data) const;
    QByteArray DecryptB64ToBytes(QStringView data) const;
    QString DecryptB64ToStr(QStringView data) const;
    QString DecryptHexToStr(QStringView data) const;

    /// Enciphering takes the whole input, deciphering the rest of it; both write at the output's position.
    void EncryptStream(QIODevice& inStream, QIODevice& outStream) const;
    void DecryptStream(QIODevice& inStream, QIODevice& outStream) const;
    QString EncryptStreamToB64(QIODevice& inStream) const;
    void DecryptB64ToStream(QStringView data, QIODevice& outStream) const;

    /// Replace `outFile`, or throw and leave it as it was.
    void EncryptFile(const QString& inFile, const QString& outFile) const;
    void DecryptFile(const QString& inFile, const QString& outFile) const;

private:
    static constexpr qsizetype kKeySize = 32;
    static constexpr qsizetype kBlockSize = 16;

    QByteArray Transform(QByteArrayView blocks, bool encrypt) const;

    QString password_;
    QByteArray key_ = QByteArray(kKeySize, '\0');
    QByteArray iv_ = QByteArray(kBlockSize, '\0');
};

/// The 16 bytes of the MD5 digest.
QByteArray Md5(QByteArrayView bytes);

}  // namespace components
