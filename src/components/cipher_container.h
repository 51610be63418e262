#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace components {

/// The body of a container: XOR with the password's digest, or AES.
enum class TCryptoType { ctCBC, ctAES };

/// Chooses the data head and, for KOR and RUB, a fixed password. Both are settings of the section [Cipher].
enum class TTaxType { KOR, MEL, TUN, GAV, QAV, LOD, RUB, DEF };

/// Writes and reads the password-protected container of the version file and the attachment receipts:
///
///     8 characters   CRC-32 of all that follows (only with `CheckCRC`)
///     16 bytes       digest of the data head XOR digest of the password
///     the rest       the body
///
/// Set the properties, then call an operation. A failure throws `platform::Error` and writes nothing.
class TEncrypt {
public:
    TEncrypt();

    QString FileSource;
    QString FileDestination;
    /// The password of the next operation; at first the setting [Cipher] DefaultPassword.
    QString PW;
    TTaxType Tax = TTaxType::KOR;
    /// Forget password, data head and digests after every operation.
    bool ClearPw = true;
    /// The data head of kind DEF.
    QString HeadPw;
    bool CheckCRC = true;
    /// The body that enciphering writes. Deciphering recognises either.
    TCryptoType CryptoType = TCryptoType::ctAES;

    /// From `FileSource` to `FileDestination`, which may be the same file.
    void Encrypt();
    void Decrypt();

    QByteArray EncryptBytes(QByteArrayView source);
    QByteArray DecryptBytes(QByteArrayView source);

    /// The whole of `source` into `dest` from its beginning; enciphering without `CheckCRC` writes at its
    /// position.
    void EncryptByStream(QIODevice& source, QIODevice& dest);
    void DecryptByStream(QIODevice& source, QIODevice& dest);

    /// Every byte of `FileSource` as two hexadecimal digits and a separator, into `FileDestination`.
    void AsciiToHex() const;
    /// The way back, followed by CR LF.
    void HexToAscii() const;

    /// The checksum of the last container written or read.
    const QString& CRC() const { return crc_; }
    const QString& getDataHead() const { return dataHead_; }
    /// The digests, like `getMD5`, as 32 lower-case hexadecimal digits.
    QString getHeadofMd5() const;
    QString getPwOfMd5() const;
    static QString getMD5(const QString& text);

private:
    static constexpr qsizetype kDigestSize = 16;

    QByteArray ReadCheckedSource(bool encrypting);
    void CheckSize(QByteArrayView source) const;
    void SelectKind();
    QByteArray MakeHeadBlock(TCryptoType type);
    void ForgetSecrets();

    QString crc_;
    QString dataHead_;
    QByteArray pwOfMd5_ = QByteArray(kDigestSize, '\0');
    QByteArray headOfMd5_ = pwOfMd5_;
};

}  // namespace components
