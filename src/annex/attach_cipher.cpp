/*
 * Enciphers data in place by XOR over 16-byte blocks and undoes it again. Encrypt appends check
 * text and padding, chains the first block, then the others in ascending order, and last masks
 * every second block. Each step is its own inverse, so Decrypt runs the same helpers in the
 * opposite order and then verifies padding and check.
 */
#include "annex/attach_cipher.h"

#include "components/aes_crypto.h"
#include "components/crc32.h"
#include "platform/encoding.h"
#include "platform/settings.h"

namespace annex {
namespace {

constexpr qsizetype kBlock = 16;
constexpr qsizetype kMinSize = 3 * kBlock;
constexpr qsizetype kMinPasswordLength = 8;
// Decrypt cuts off exactly this many characters, so the CRC text must have this length.
constexpr qsizetype kCheckSize = 8;

struct Keys {
    QByteArray chain;
    QByteArray evenBlocks;
};

Keys KeysOf(const QString& password) {
    if (password.size() < kMinPasswordLength) {
        throw EStreamError("Password of length must At least 8 !!");
    }
    const QByteArray salt = platform::ToCp950(platform::RequiredSetting("Cipher", "AttachmentSalt"));
    const QByteArray bytes = platform::ToCp950(password);
    QByteArray reversed = bytes;
    std::ranges::reverse(reversed);
    // The second key comes from the password's bytes in reverse order, followed by the same salt.
    return {components::Md5(bytes + salt), components::Md5(reversed + salt)};
}

QByteArray CheckText(QByteArrayView plain) {
    return components::TCRC32::GetCRC32ByBytes(plain).toLatin1();
}

void XorBlock(char* block, const char* mask) {
    std::transform(block, block + kBlock, mask, block, std::bit_xor<char>());
}

void MaskEvenBlocks(QByteArray& data, const Keys& keys) {
    // Counting from 0, this touches the blocks at offsets 0, 32, 64 and so on.
    for (qsizetype at = 0; at < data.size(); at += 2 * kBlock) {
        XorBlock(data.data() + at, keys.evenBlocks);
    }
}

/// The first block is chained to the digest of the others, which must be plain.
void ChainFirstBlock(QByteArray& data, const Keys& keys) {
    const QByteArray digest = components::Md5(QByteArrayView(data).sliced(kBlock));
    XorBlock(data.data(), digest);
    XorBlock(data.data(), keys.chain);
}

void ChainBlock(char* block, const Keys& keys) {
    // The preceding block must be in its chained form, in both directions.
    XorBlock(block, block - kBlock);
    XorBlock(block, keys.chain);
}

/// A pad byte holds the number of pad bytes in binary-coded decimal: 16 is 0x16.
QByteArray Padding(qsizetype count) {
    // For 12 this gives 1 * 16 + 2 = 18, which is 0x12.
    return {count, static_cast<char>((count / 10 * 16) + (count % 10))};
}

}  // namespace

QByteArray AttachCipher::Encrypt(const QByteArray& plain, const QString& password) {
    if (plain.size() < kMinSize) {
        throw EStreamError("Data is not enough!!");
    }
    const Keys keys = KeysOf(password);
    QByteArray data = plain + CheckText(plain);
    // Adds 1 to 16 bytes, never none: 50 bytes of data and 8 of check make 58, so 6 are added to
    // reach 64. A total already divisible by 16 gets a whole block, so the last byte is a pad byte
    // in every case.
    data += Padding(kBlock - (data.size() % kBlock));
    ChainFirstBlock(data, keys);
    for (qsizetype at = kBlock; at < data.size(); at += kBlock) {
        ChainBlock(data.data() + at, keys);
    }
    MaskEvenBlocks(data, keys);
    return data;
}

QByteArray AttachCipher::Decrypt(QByteArray data, const QString& password) {
    if (data.size() % kBlock != 0) {
        throw EStreamError("Encry Data length error!!");
    }
    if (data.size() < kMinSize) {
        throw EStreamError(QString("Encry Data is not enough!!At least %1 bytes !!").arg(kMinSize));
    }
    const Keys keys = KeysOf(password);
    MaskEvenBlocks(data, keys);
    // Runs backwards so that each block's predecessor is still chained when it is needed. The
    // first block comes last, as its digest needs the others plain.
    for (qsizetype at = data.size() - kBlock; at > 0; at -= kBlock) {
        ChainBlock(data.data() + at, keys);
    }
    ChainFirstBlock(data, keys);

    // Reading the hex digits as a decimal number undoes the coding: 0x12 becomes 12. Digits such
    // as 1e are no decimal number and give 0, which is refused below.
    const int padSize = data.last(1).toHex().toInt();
    if (padSize >= 1 && padSize <= kBlock) {
        QByteArray plain = data.chopped(padSize + kCheckSize);
        if (data.mid(plain.size(), kCheckSize) == CheckText(plain)) {
            return plain;
        }
    }
    throw EStreamError("Password or Data is error!!");
}

}  // namespace annex
