/*
 * Writes and reads a one-line text package of four comma-separated fields: a mark, a check over
 * the last two, an enciphered header and an enciphered body. The header goes under a password from
 * the settings and the body under the caller's PW, so the header can be read before PW is tried.
 * FixedCBC and AllowCBC can send a call to AttachCipher instead.
 */
#include "annex/aes_text_package.h"

#include "components/aes_crypto.h"
#include "components/crc32.h"
#include "components/delimited_text.h"
#include "platform/clock.h"
#include "platform/settings.h"

namespace annex {
namespace {

using components::TAESCrypto;
using components::TCRC32;

constexpr qsizetype kMinPasswordLength = 6;
// The order here is the order of the values in the package, for writing and reading alike.
constexpr std::array kHeaderValues{&TAESHeader::Version, &TAESHeader::CreateDate, &TAESHeader::PlainCRC,
                                   &TAESHeader::Tax,     &TAESHeader::Id,         &TAESHeader::certTp,
                                   &TAESHeader::extData};

QString HeaderPassword() {
    return platform::RequiredSetting("Cipher", "PackageHeaderPassword");
}

QString GetHeader(const TAESHeader& header) {
    QStringList values;
    for (const auto member : kHeaderValues) {
        const QString& value = header.*member;
        // Unquoted, a value such as A,B would split in two, and ReadHeader would count eight
        // values instead of seven.
        values << (value.contains(',') || value.contains('"') ? components::QuoteText(value) : value);
    }
    return TAESCrypto(HeaderPassword()).EncryptStrToB64(values.join(','));
}

QByteArray Decipher(const QString& text, const QString& password, const QString& onFailure) {
    try {
        return TAESCrypto(password).DecryptB64ToBytes(text);
    } catch (const platform::Error&) {
        throw EStreamError(onFailure);
    }
}

TAESHeader ReadHeader(const QString& text) {
    QStringList values = components::SplitDelimited(
        QString::fromUtf8(Decipher(text, HeaderPassword(), "Data is error!!")), ',');
    if (values.size() != std::ssize(kHeaderValues)) {
        throw EStreamError("Data Header is error!!");
    }
    TAESHeader header;
    for (const auto member : kHeaderValues) {
        header.*member = values.takeFirst();
    }
    return header;
}

}  // namespace

QByteArray TAESEncrypt::Encrypt(const QByteArray& plain) {
    if (FixedCBC) {
        return AttachCipher::Encrypt(plain, PW);
    }
    if (PW.size() < kMinPasswordLength) {
        throw EStreamError("Password of length must At least 6 !!");
    }
    // These two replace whatever the caller had set; the other header values go out as given.
    EncryptHeader.PlainCRC = TCRC32::GetCRC32ByBytes(plain);
    EncryptHeader.CreateDate = platform::Now().toString("yyyyMMddhhmmss");
    const QString header = GetHeader(EncryptHeader);
    const QString body = TAESCrypto(PW).Encrypt(plain).toBase64();
    return QStringList{"AES", TCRC32::GetCRC32ByStr(header + body), header, body}.join(',').toUtf8();
}

QByteArray TAESEncrypt::Decrypt(const QByteArray& package) {
    if (FixedCBC || (AllowCBC && !package.startsWith("AES"))) {
        return AttachCipher::Decrypt(package, PW);
    }
    // Line breaks may have been added to the text on its way; the check was made without them.
    const QStringList fields = components::SplitDelimited(QString(package).remove('\r').remove('\n'), ',');
    if (fields.size() != 4 || fields[1] != TCRC32::GetCRC32ByStr(fields[2] + fields[3])) {
        throw EStreamError("格式錯誤，解密失敗！");
    }
    // DecryptHeader is already replaced when the body then fails to decipher.
    DecryptHeader = ReadHeader(fields[2]);
    const QString wrongPassword = "密碼錯誤，解密失敗！";
    QByteArray plain = Decipher(fields[3], PW, wrongPassword);
    // Catches a wrong password whose result still deciphers without an error.
    if (TCRC32::GetCRC32ByBytes(plain) != DecryptHeader.PlainCRC) {
        throw EStreamError(wrongPassword);
    }
    return plain;
}

}  // namespace annex
