/*
 * Builds and opens the container in memory; the file and stream operations load the bytes, call
 * `EncryptBytes` or `DecryptBytes` and write the result. Both first settle data head and password,
 * then derive the digests, then treat the body, passing these values on in members, so the order
 * of the steps matters. The container does not record its kind of body: deciphering tries the head
 * block of each kind. The hexadecimal conversions use neither password nor container.
 */
#include "components/cipher_container.h"

#include <QScopeGuard>
#include <algorithm>
#include <cctype>
#include <utility>

#include "components/aes_crypto.h"
#include "components/crc32.h"
#include "components/streams.h"
#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/settings.h"

namespace components {
namespace {

using platform::Error;

// The CRC-32 as the eight digits that `TCRC32::Text` gives.
constexpr qsizetype kPrefixSize = 8;
// Two digits and the separator.
constexpr qsizetype kHexGroupSize = 3;
/// U+F8F8 in the ANSI code page.
constexpr char kHexSeparator = '\xFF';

/// `data` XOR `mask`, the mask repeated as often as needed.
QByteArray Xor(QByteArrayView data, const QByteArray& mask) {
    // The mask must not be empty, for its size is the divisor. With a mask of 16 bytes, byte 16 of
    // the data meets mask byte 0 again. The same mask applied twice gives the data back, so this
    // serves both directions.
    QByteArray result = data.toByteArray();
    qsizetype at = 0;
    for (char& byte : result) {
        byte ^= mask[at++ % mask.size()];
    }
    return result;
}

/// `length` characters from the 1-based `position`; what a short source lacks is no digit.
QString RequireDigits(const QString& text, qsizetype position, qsizetype length, const QString& name) {
    const QString digits = text.mid(position - 1, length);
    if (std::count_if(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }) !=
        length) {
        throw Error(name + "錯誤(" + digits + ")!!");
    }
    return digits;
}

/// Without a password, kind KOR takes the tax registration number out of its UTF-16 source.
QString RegistrationNumberOf(const QByteArray& source) {
    // 500 bytes are 250 UTF-16 units, enough for the last one needed: 206 + 9 - 1 = 214.
    constexpr qsizetype kHeadSize = 500;
    // The flag keeps a byte order mark as a character; it then stands at position 1 and fails the
    // digit check.
    const QString head = QStringDecoder(QStringConverter::Utf16LE, QStringConverter::Flag::ConvertInitialBom)
                             .decode(source.left(kHeadSize));
    // The result is dropped: the call only refuses a source that does not begin with eight digits.
    RequireDigits(head, 1, 8, "檔案編號");
    return RequireDigits(head, 206, 9, "稅籍編號");
}

}  // namespace

TEncrypt::TEncrypt() : PW(platform::Setting("Cipher", "DefaultPassword")) {}

QByteArray TEncrypt::ReadCheckedSource(bool encrypting) {
    if (FileSource.isEmpty()) {
        throw Error("來源檔案不可以空白!!");
    }
    if (FileDestination.isEmpty()) {
        throw Error("目的檔案不可以空白!!");
    }
    if (!platform::FileExists(FileSource)) {
        throw Error("來源檔案不存在!!");
    }
    // Read before the password is checked, because for KOR the password may have to come out of
    // these bytes.
    const QByteArray source = platform::ReadFile(FileSource);
    if (Tax == TTaxType::DEF && HeadPw.isEmpty()) {
        throw Error("TAX選擇DEF表示自訂HEAD，HeadPw不可以空白!!");
    }
    if (PW.isEmpty()) {
        // Only enciphering can do without a password: when deciphering, the source is the
        // container and not the text that holds the number.
        if (!encrypting || Tax != TTaxType::KOR) {
            throw Error("密碼不可以空白!!");
        }
        PW = RegistrationNumberOf(source);
    }
    return source;
}

void TEncrypt::CheckSize(QByteArrayView source) const {
    // This holds for plain data too: with `CheckCRC`, 8 bytes are refused and 9 pass.
    // `DecryptBytes` relies on it when it slices off the prefix.
    if (CheckCRC && source.size() <= kPrefixSize) {
        throw Error("來源資料資料異常(資料量不足)!!");
    }
    if (source.isEmpty()) {
        throw Error("來源資料空白!!");
    }
}

void TEncrypt::SelectKind() {
    switch (Tax) {
        case TTaxType::KOR:
            // The caller's password becomes the data head, and the setting takes its place as the
            // password. `PW` therefore no longer holds the caller's value afterwards and must be
            // set again before the next operation.
            dataHead_ = std::exchange(PW, platform::Setting("Cipher", "KorPassword"));
            break;
        case TTaxType::RUB:
            dataHead_ = std::exchange(PW, platform::Setting("Cipher", "RubPassword"));
            break;
        case TTaxType::GAV:
            dataHead_ = platform::Setting("Cipher", "GavDataHead");
            break;
        case TTaxType::DEF:
            dataHead_ = HeadPw;
            break;
        case TTaxType::MEL:
        case TTaxType::TUN:
        case TTaxType::QAV:
        case TTaxType::LOD:
            dataHead_ = platform::Setting("Cipher", "DefaultDataHead");
            break;
    }
}

QByteArray TEncrypt::MakeHeadBlock(TCryptoType type) {
    // For AES, the text is first enciphered under `PW` and the digest taken of the resulting
    // hexadecimal text. The two kinds thus get different digests from the same password, which is
    // how `DecryptBytes` tells them apart.
    const auto digest = [&](const QString& text) {
        return Md5(
            platform::ToCp950(type == TCryptoType::ctAES ? TAESCrypto(PW).EncryptStrToHex(text) : text));
    };
    pwOfMd5_ = digest(PW);
    headOfMd5_ = digest(dataHead_);
    return Xor(headOfMd5_, pwOfMd5_);
}

void TEncrypt::ForgetSecrets() {
    // The digests are overwritten but keep their 16 bytes, so their getters then return 32 zeros.
    // `crc_` stays readable.
    if (ClearPw) {
        PW.clear();
        dataHead_.clear();
        pwOfMd5_.fill('\0');
        headOfMd5_.fill('\0');
    }
}

QByteArray TEncrypt::EncryptBytes(QByteArrayView source) {
    // Runs on every way out, exceptions included, but after the return value has been computed, so
    // the body can still use the digests.
    const auto forget = qScopeGuard([this] { ForgetSecrets(); });
    SelectKind();
    CheckSize(source);
    // Must come before the body, since it also fills `pwOfMd5_`, the mask of the XOR body.
    QByteArray container = MakeHeadBlock(CryptoType);
    container += CryptoType == TCryptoType::ctAES ? TAESCrypto(PW).Encrypt(source) : Xor(source, pwOfMd5_);
    // Covers head block and body, but not the prefix itself.
    crc_ = TCRC32::GetCRC32ByBytes(container);
    return CheckCRC ? crc_.toLatin1() + container : container;
}

QByteArray TEncrypt::DecryptBytes(QByteArrayView source) {
    const auto forget = qScopeGuard([this] { ForgetSecrets(); });
    SelectKind();
    CheckSize(source);
    const QByteArrayView container = CheckCRC ? source.sliced(kPrefixSize) : source;
    // Without `CheckCRC` the checksum is empty, and the comparison below passes for any source.
    crc_ = CheckCRC ? TCRC32::GetCRC32ByBytes(container) : QString();
    if (!source.startsWith(crc_.toLatin1())) {
        throw Error("來源資料資料可能毀損(CRC ERROR)!!");
    }
    // At least one byte of body must follow the digest, so the shortest container with a checksum
    // has 8 + 16 + 1 = 25 bytes.
    if (container.size() <= kDigestSize) {
        throw Error("來源資料錯誤，資料過短!!");
    }
    const QByteArrayView body = container.sliced(kDigestSize);
    // The attempt leaves the digests of this kind in the members, so `pwOfMd5_` is the right mask
    // here. The next attempt replaces them.
    if (container.startsWith(MakeHeadBlock(TCryptoType::ctCBC))) {
        return Xor(body, pwOfMd5_);
    }
    if (container.startsWith(MakeHeadBlock(TCryptoType::ctAES))) {
        return TAESCrypto(PW).Decrypt(body);
    }
    throw Error("密碼錯誤或資料異常");
}

void TEncrypt::Encrypt() {
    // The result is complete before `WriteFile` is called, so an error on the way leaves the
    // destination as it was.
    platform::WriteFile(FileDestination, EncryptBytes(ReadCheckedSource(true)));
}

void TEncrypt::Decrypt() {
    platform::WriteFile(FileDestination, DecryptBytes(ReadCheckedSource(false)));
}

void TEncrypt::EncryptByStream(QIODevice& source, QIODevice& dest) {
    const QByteArray container = EncryptBytes(ReadWholeStream(source));
    if (CheckCRC) {
        dest.seek(0);
    }
    WriteToStream(dest, container);
}

void TEncrypt::DecryptByStream(QIODevice& source, QIODevice& dest) {
    const QByteArray plain = DecryptBytes(ReadWholeStream(source));
    dest.seek(0);
    WriteToStream(dest, plain);
}

void TEncrypt::AsciiToHex() const {
    QByteArray text;
    for (const char byte : platform::ReadFile(FileSource)) {
        // The byte 0x41 becomes "41" and the separator.
        text += QByteArray(1, byte).toHex().toUpper() + kHexSeparator;
    }
    platform::WriteFile(FileDestination, text);
}

void TEncrypt::HexToAscii() const {
    const QByteArray text = platform::ReadFile(FileSource);
    QByteArray bytes;
    // The groups begin at 0, 3, 6 and so on. The third byte is skipped unchecked, and the last
    // group may lack it.
    for (qsizetype offset = 0; offset + 2 <= text.size(); offset += kHexGroupSize) {
        const QByteArray digits = text.sliced(offset, 2);
        if (std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isxdigit(c); })) {
            // Either case of the digits will do.
            bytes += QByteArray::fromHex(digits);
        } else if (offset == 0) {
            // A file that does not begin with two digits gives an empty result, without CR LF; a
            // bad group further on is an error that names its offset.
            platform::WriteFile(FileDestination, {});
            return;
        } else {
            throw Error("所得資料檔案解密失敗：" + QString::number(offset));
        }
    }
    platform::WriteFile(FileDestination, bytes + "\r\n");
}

QString TEncrypt::getHeadofMd5() const {
    return QString::fromLatin1(headOfMd5_.toHex());
}

QString TEncrypt::getPwOfMd5() const {
    return QString::fromLatin1(pwOfMd5_.toHex());
}

QString TEncrypt::getMD5(const QString& text) {
    return QString::fromLatin1(Md5(platform::ToCp950(text)).toHex());
}

}  // namespace components
