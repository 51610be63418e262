/*
 * Exercises the attachment cipher, the text package that also opens that cipher's output, and the
 * connection check. Each test makes its own sandbox, goes through a good case first and then
 * damages the data, changes the password or names an unreachable target. The text package has to
 * tell damage from a wrong password by its message.
 */
#include "annex/aes_text_package.h"
#include "annex/inet_check.h"
#include "support/sandbox.h"
#include "support/server/web_server.h"

namespace annex {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(AttachCipher, RestoresEveryLengthOfPaddingAndNoticesDamage) {
    const support::Sandbox sandbox;
    for (int size = 48; size <= 64; ++size) {
        const QByteArray plain(size, 'p');
        QByteArray data = AttachCipher::Encrypt(plain, "12345675");
        // The size grows by a full block between 55 and 56 bytes: 48 gives 56 / 16 * 16 + 16 = 64,
        // and 56 gives 64 + 16 = 80.
        EXPECT_EQ(data.size(), (size + 8) / 16 * 16 + 16);
        EXPECT_EQ(AttachCipher::Decrypt(data, "12345675"), plain);
        EXPECT_THROW(AttachCipher::Decrypt(data, "12345676"), EStreamError);
        data[size] = static_cast<char>(data[size] ^ 1);
        EXPECT_THROW(AttachCipher::Decrypt(data, "12345675"), EStreamError);
    }
    EXPECT_THROW(AttachCipher::Encrypt(QByteArray(47, 'p'), "12345675"), EStreamError);
    EXPECT_THROW(AttachCipher::Encrypt(QByteArray(48, 'p'), "1234567"), EStreamError);
}

TEST(AesTextPackage, CarriesItsHeaderAndTellsDamageFromAWrongPassword) {
    const support::Sandbox sandbox;
    TAESEncrypt cipher{.PW = "12345675", .EncryptHeader = {.extData = R"(a,"b")"}};
    const QByteArray plain(60, 'p');
    QByteArray package = cipher.Encrypt(plain);
    // insert changes package itself, so the line break is still in it for the two failing calls
    // below.
    EXPECT_EQ(cipher.Decrypt(package.insert(76, "\r\n")), plain);
    EXPECT_EQ(cipher.DecryptHeader.extData, R"(a,"b")");
    EXPECT_EQ(cipher.Decrypt(AttachCipher::Encrypt(plain, cipher.PW)), plain);
    EXPECT_THAT([&] { cipher.Decrypt(package + "A"); }, ThrowsMessage<EStreamError>(HasSubstr("格式錯誤")));
    cipher.PW = "another";
    EXPECT_THAT([&] { cipher.Decrypt(package); }, ThrowsMessage<EStreamError>(HasSubstr("密碼錯誤")));
}

TEST(INetCheck, AListedAddressDoesNotStandInForTheTarget) {
    const support::Sandbox sandbox;
    const support::WebServer server(std::nullopt, [](const auto&) { return support::WebReply(); });
    TINetCheck check{{"", server.Url("/")}};
    EXPECT_TRUE(check.Check());
    // The listed server still answers, so CheckResult stays connected although this target cannot
    // be reached.
    EXPECT_FALSE(check.Check("http://127.0.0.1:1/"));
    EXPECT_EQ(check.CheckResult, TINetResult::InternetConnected);
    EXPECT_THROW(TINetCheck().Check(), platform::Error);
}

}  // namespace
}  // namespace annex
