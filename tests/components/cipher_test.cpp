/*
 * Tests checksums, base64, AES text encryption and the encrypted container down to their exact
 * bytes, since other programs have to read the results. Expected values are worked out separately,
 * with MD5, XOR and the openssl tool, rather than by a mere round trip. The container builds on
 * the other parts: a checksum in front, then a masked digest that tells whether the password fits,
 * then the body.
 */
#include <QBuffer>

#include "components/aes_crypto.h"
#include "components/base64.h"
#include "components/cipher_container.h"
#include "components/crc32.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "support/sandbox.h"
#include "support/tools.h"

namespace components {
namespace {

auto Fails(const std::string& message) {
    return testing::ThrowsMessage<platform::Error>(message);
}

class Cipher : public testing::Test, public support::Sandbox {
protected:
    // Sets only what encryption in memory needs; the file names stay empty.
    static TEncrypt Container(const QString& password, TCryptoType type = TCryptoType::ctAES) {
        TEncrypt cipher;
        cipher.Tax = TTaxType::QAV;
        cipher.PW = password;
        cipher.CryptoType = type;
        return cipher;
    }
};

TEST(Crc32, IsTheStandardOneOverTheWholeStream) {
    EXPECT_EQ(TCRC32::GetCRC32ByStr(u"123456789"), "CBF43926");
    // A file that cannot be read gives zeros and not an exception.
    EXPECT_EQ(TCRC32::CalcFileByName("/no/such/file"), "00000000");

    QByteArray bytes(200'000, 'x');
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    // The position must not matter: the checksum has to start at the beginning of the stream.
    stream.seek(5);
    EXPECT_EQ(TCRC32::GetCRC32ByStream(stream), TCRC32::GetCRC32ByBytes(bytes));
}

TEST(Base64, ForgivesLayoutButNotContent) {
    EXPECT_EQ(TBase64::Encode("a", false), "YQ");
    // Missing padding, line breaks inside and blanks at the ends are accepted.
    for (const QString text : {"YWJjZA==", "YWJjZA", " YW\r\nJjZA=\n= "}) {
        EXPECT_EQ(TBase64::Decode(text), "abcd") << text;
    }
    // Five characters cannot be a whole text, and a single "=" is wrong where two are due.
    for (const QString text : {"YWJjZ", "YWJjZA="}) {
        EXPECT_THAT([&] { TBase64::Decode(text); }, Fails("Wrong decoded message length")) << text;
    }
    // A blank inside a line, padding in the wrong place and the URL alphabet count as wrong
    // characters.
    for (const QString text : {"YW j", "Y===", "=WJj", "YW中j", "YW-_"}) {
        EXPECT_THAT([&] { TBase64::Decode(text); }, Fails("Wrong character in decoded message")) << text;
    }
    // Breaks stand only between pieces, so none follows the last.
    EXPECT_EQ(TBase64::NewLineAfterColumn("12345678", 3), "123\r\n456\r\n78");
}

TEST_F(Cipher, OpensslReadsOurTextWithTheDerivedKey) {
    platform::WriteSetting("Cipher", "Salt", "abcdefghijklmno");
    // The key is the MD5 of the password in code page 950 and the salt, written as 32 uppercase
    // hex digits whose characters serve as the 32 key bytes. The literal is split because \x4B
    // would otherwise swallow the letters a to f that follow.
    const QByteArray key = Md5("pw\xB1\x4B"
                               "abcdefghijklmno")
                               .toHex()
                               .toUpper();
    // The vector is the plain 16-byte MD5 of the password's bytes in reverse order, followed by
    // the salt.
    const QByteArray iv =
        Md5("\x4B\xB1wp"
            "abcdefghijklmno");

    const QString text = TAESCrypto("pw密").EncryptStrToB64("營業稅, more than one block");
    const auto openssl = support::RunTool(
        "openssl", {"enc", "-d", "-aes-256-cbc", "-a", "-A", "-K", key.toHex(), "-iv", iv.toHex()},
        text.toLatin1());

    EXPECT_EQ(openssl.output, "營業稅, more than one block") << openssl.errors.constData();
}

TEST_F(Cipher, AesPadsEveryLengthButZero) {
    const TAESCrypto aes("password");
    // A full block gets another whole block of padding, so 16 bytes become 32, while empty input
    // stays empty.
    for (const auto& [plainSize, cipherSize] : {std::pair{0, 0}, {1, 16}, {15, 16}, {16, 32}, {17, 32}}) {
        // The filler has the value 16, which is itself a padding count, so removing too much
        // padding would show.
        const QByteArray plain(plainSize, '\x10');
        EXPECT_EQ(aes.Encrypt(plain).size(), cipherSize);
        EXPECT_EQ(aes.Decrypt(aes.Encrypt(plain)), plain);
    }
    EXPECT_EQ(aes.DecryptHexToStr(aes.EncryptStrToHex("中文")), "中文");
    EXPECT_THAT([&] { aes.Decrypt(QByteArray(20, 'x')); }, Fails("Invalid buffer size for decryption"));
    // A last byte that is no padding count drops its block.
    EXPECT_EQ(aes.Decrypt(aes.Encrypt(QByteArray(32, 'x')).first(32)), QByteArray(16, 'x'));
}

TEST_F(Cipher, ContainerHasTheLayoutThatOtherProgramsRead) {
    platform::WriteSetting("Cipher", "DefaultDataHead", "head");
    // Seventeen bytes make the 16-byte mask start over and fill more than one AES block.
    const QByteArray plain = "seventeen letters";
    const auto masked = [](QByteArray bytes, const QByteArray& mask) {
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            bytes[i] ^= mask[i % 16];
        }
        return bytes;
    };
    const auto prefixed = [](const QByteArray& rest) {
        return QByteArray(TCRC32::GetCRC32ByBytes(rest).toLatin1() + rest);
    };

    // 41 bytes: 8 hex digits of checksum, then 16 of digest and 17 of text, both under the mask.
    EXPECT_EQ(Container("pw", TCryptoType::ctCBC).EncryptBytes(plain),
              prefixed(masked(Md5("head") + plain, Md5("pw"))));

    const TAESCrypto aes("pw");
    // For AES both the head and the password are encrypted and written as hex before MD5 is taken.
    // Only the digest is masked here, and the AES body follows it as it is.
    const auto digest = [&](const QString& text) { return Md5(aes.EncryptStrToHex(text).toLatin1()); };
    EXPECT_EQ(Container("pw").EncryptBytes(plain),
              prefixed(masked(digest("head"), digest("pw")) + aes.Encrypt(plain)));
}

TEST_F(Cipher, ContainerOfEitherBodyOpensOnlyWhenSound) {
    for (const TCryptoType type : {TCryptoType::ctCBC, TCryptoType::ctAES}) {
        const QByteArray sound = Container("pw", type).EncryptBytes("nine byte");
        // The reader is left on ctAES for both bodies, so it must tell from the data which one it
        // has.
        TEncrypt reader = Container("pw");
        EXPECT_EQ(reader.DecryptBytes(sound), "nine byte");
        EXPECT_EQ(reader.CRC(), sound.first(8));
        // The password is wiped from the object after use, so it has to be set again before
        // another call.
        EXPECT_EQ(reader.PW, "");

        // The checksum covers the masked bytes, so it holds under any password; a wrong one only
        // shows in the digest.
        EXPECT_THAT([&] { Container("other").DecryptBytes(sound); }, Fails("密碼錯誤或資料異常"));
        EXPECT_THAT([&] { Container("pw").DecryptBytes(sound.chopped(1)); },
                    Fails("來源資料資料可能毀損(CRC ERROR)!!"));
        EXPECT_THAT([&] { Container("pw").DecryptBytes(sound.first(8)); },
                    Fails("來源資料資料異常(資料量不足)!!"));
    }
    // The checksum is right for these nine bytes, but they are fewer than the 16 of the digest.
    EXPECT_THAT([&] { Container("pw").DecryptBytes("CBF43926123456789"); },
                Fails("來源資料錯誤，資料過短!!"));
}

TEST_F(Cipher, ContainerChecksItsPropertiesBeforeWritingAFile) {
    // Each step supplies just what the last message asked for, which pins down the order of the
    // checks.
    TEncrypt cipher = Container("");
    const auto encrypt = [&] { cipher.Encrypt(); };
    EXPECT_THAT(encrypt, Fails("來源檔案不可以空白!!"));
    cipher.FileSource = Path("in");
    EXPECT_THAT(encrypt, Fails("目的檔案不可以空白!!"));
    cipher.FileDestination = Path("out");
    EXPECT_THAT(encrypt, Fails("來源檔案不存在!!"));

    QString record = "12345675";
    const auto writeRecord = [&] {
        Write("in", QByteArray(QStringEncoder(QStringEncoder::Utf16LE).encode(record)));
    };
    writeRecord();
    EXPECT_THAT(encrypt, Fails("密碼不可以空白!!"));
    cipher.Tax = TTaxType::DEF;
    EXPECT_THAT(encrypt, Fails("TAX選擇DEF表示自訂HEAD，HeadPw不可以空白!!"));
    // This type takes its password from the record, and the short record has none, so the message
    // shows empty brackets.
    cipher.Tax = TTaxType::KOR;
    EXPECT_THAT(encrypt, Fails("稅籍編號錯誤()!!"));
    EXPECT_FALSE(platform::FileExists(Path("out")));

    // Puts the number at character 205, or byte 410 in UTF-16. The file is then encrypted under
    // it, though PW was left empty.
    record = record.leftJustified(205) + "987654321";
    writeRecord();
    encrypt();
    cipher.PW = "987654321";
    EXPECT_EQ(cipher.DecryptBytes(platform::ReadFile(Path("out"))), platform::ReadFile(Path("in")));
}

TEST_F(Cipher, HexConversionComesBackWithALineEnd) {
    TEncrypt cipher;
    // Source and destination are the same file, so each conversion replaces its own input.
    cipher.FileSource = cipher.FileDestination = Write("file", "A\xFE");
    cipher.AsciiToHex();
    cipher.HexToAscii();
    EXPECT_EQ(platform::ReadFile(Path("file")), "A\xFE\r\n");

    Write("file", "41 zz ");
    EXPECT_THAT([&] { cipher.HexToAscii(); }, Fails("所得資料檔案解密失敗：3"));
}

}  // namespace
}  // namespace components
