#include "support/certificates.h"

#include "platform/files.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "upload/certificates/card_client.h"
#include "upload/certificates/diskette_check.h"
#include "upload/certificates/password_rule.h"

namespace upload {
namespace {

using Step = DisketteCheck::Step;

class CertificatesTest : public testing::Test, public support::Sandbox {
protected:
    /// Goes through the diskette's first two steps, then tries each password.
    Step Present(const support::Identity& diskette, const QStringList& passwords) {
        support::InsertDiskette(diskette);
        DisketteCheck check(control, "12345675");
        for (const QString& entry : QStringList{"", ""} + passwords) {
            check.Next(Drive::A, entry);
        }
        return check.Current();
    }

    const support::Authority authority;
    const support::Identity holder = authority.IssueHolder("虛構公司", "12345675");
    TGCACtrl control;
};

TEST_F(CertificatesTest, TheDisketteCheckTellsEachFaultApart) {
    const QString right = support::kDiskettePassword;
    const support::Identity other = authority.IssueHolder("別家公司", "87654322");
    const std::tuple<support::Identity, QStringList, Step, const char*> cases[] = {
        {holder, {"a", "b", right}, Step::Passed, "密碼錯誤, 請重新輸入正確密碼."},
        {holder, {"a", "b", "c", right}, Step::GivenUp, "密碼錯誤"},
        {{holder.certificate, other.key}, {right}, Step::Certificate, "憑證資料與私秘金鑰不成對"},
        {{"no certificate", holder.key}, {right}, Step::Certificate, "憑證資料錯誤"},
        {other, {right}, Step::Certificate, "此憑證登錄之使用者為別家公司, "},
        {authority.IssueHolder("過期", "12345675", true), {right}, Step::Password, "憑證已經過期。"},
    };
    for (const auto& [diskette, passwords, step, message] : cases) {
        EXPECT_EQ(Present(diskette, passwords), step) << message;
        EXPECT_TRUE(prompter.TakeTexts().join("").startsWith(message)) << message;
    }
    DisketteCheck(control, {}).Next(Drive::B, {});
    EXPECT_EQ(prompter.Texts(), QStringList{"本磁片不是憑證磁片."});
}

TEST_F(CertificatesTest, WhatIsSealedUnsealsAndWhatIsTamperedWithDoesNot) {
    ASSERT_EQ(Present(holder, {support::kDiskettePassword}), Step::Passed);
    control.SenderReceiveCert = holder.certificate;
    EXPECT_FALSE(control.SealData());
    EXPECT_EQ(control.ErrorNo, 66);

    const QByteArray content("binary\n\0content", 15);
    control.Content = content;
    ASSERT_TRUE(control.SealData());
    control.Content.clear();
    ASSERT_TRUE(control.UnsealData());
    EXPECT_EQ(control.Content, content);

    control.Signed.replace("binary", "BINARY");
    EXPECT_FALSE(control.VerifySignData());
    EXPECT_EQ(TGCACtrl::GetErrorMessage(control.ErrorNo), "驗證簽章失敗, 簽章錯誤。");
    EXPECT_FALSE(control.CertOnlineCheck("host", "80", "/cgi"));
    EXPECT_EQ(TGCACtrl::GetErrorMessage(200), "不明原因的錯誤#200");
}

TEST_F(CertificatesTest, TheCardClientSaysWhatIsMissing) {
    CardClient card([] { return std::nullopt; });
    platform::WriteSetting("Certificates", "CardModule", "missing.so");
    EXPECT_EQ(card.GetCompanyCardHolderId(), "");
    EXPECT_EQ(prompter.TakeTexts(),
              QStringList{"讀卡機的讀卡程式（PKCS#11 模組）無法載入：missing.so\r"
                          "請檢查 QAVSettings.ini 的 [Certificates] CardModule 的設定。"});
    EXPECT_TRUE(card.ModuleMissing());
    platform::WriteSetting("Certificates", "CardModule", "");
    EXPECT_EQ(card.GetCompanyCardHolderId(), "");
    EXPECT_EQ(prompter.TakeTexts(),
              QStringList{"尚未設定讀卡機的讀卡程式（PKCS#11 模組），請於 QAVSettings.ini 的 [Certificates] "
                          "CardModule 設定。"});
    EXPECT_EQ(platform::QavRegistry().Read("CheckTWCACom"), "");

    support::CardReader reader(*this);
    EXPECT_EQ(card.GetCompanyCardHolderId(), "");
    EXPECT_EQ(prompter.TakeTexts(), QStringList{"工商憑證驗證時,發生錯誤 : 8010006E未讀取到 IC 卡"});
    EXPECT_EQ(platform::QavRegistry().Read("CheckTWCACom"), "Yes");

    reader.Insert(holder);
    EXPECT_EQ(card.GetCompanyCardHolderId(), "12345675");
}

TEST_F(CertificatesTest, OnlyAnAcceptedPinSparesTheNextQuestion) {
    support::CardReader reader(*this);
    reader.Insert(holder);
    QStringList pins{"000000"};
    CardClient card([&pins] { return pins.isEmpty() ? std::nullopt : std::optional(pins.takeFirst()); });
    const QString package = Write("a.zip", "package");
    const QString signedFile = Write("a.En64", "older");
    const auto sign = [&] { return card.SignFileWithCard("p=", package, signedFile); };

    EXPECT_EQ(sign(), "使用者取消");
    EXPECT_EQ(sign(), "使用者取消");
    EXPECT_EQ(prompter.TakeTexts(), QStringList{"[56]PIN 錯誤"});
    EXPECT_FALSE(platform::FileExists(signedFile));

    pins = {support::kCardPin};
    EXPECT_EQ(sign(), "");
    EXPECT_EQ(card.GetCertSID(), "12345675");
    EXPECT_EQ(sign(), "");
    EXPECT_TRUE(platform::ReadFile(signedFile).startsWith("p=MII"));
    EXPECT_NE(card.SignFileWithCard({}, Path("missing.zip"), signedFile), "");
    EXPECT_FALSE(platform::FileExists(signedFile));

    card.ForgetPin();
    EXPECT_EQ(sign(), "使用者取消");
}

TEST(PasswordRuleTest, NeedsLengthAndThreeClasses) {
    support::ScriptedPrompter prompter;
    const std::pair<const char*, const char*> cases[] = {
        {"Abcdefg1", ""},
        {"  abcde#12  ", ""},
        {"abcdefgh1", "密碼強度不夠"},
        {"Abcde12", "密碼長度需為8~12碼"},
        {"Abcdefghijk12", "密碼長度需為8~12碼"},
        {"Ａbcdefg1", "密碼不允許有全形字"},
        {"Abcdef%1", "密碼中有不允許的特殊符號"},
    };
    for (const auto& [password, refusal] : cases) {
        EXPECT_EQ(CheckPasswdStrength(password, true), *refusal == '\0') << password;
        EXPECT_EQ(prompter.TakeTexts().join(""), refusal);
    }
}

}  // namespace
}  // namespace upload
