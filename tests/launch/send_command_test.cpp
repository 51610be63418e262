#include "launch/send/send_command.h"

#include <gtest/gtest.h>

#include "platform/settings.h"
#include "support/sandbox.h"

namespace launch {
namespace {

using upload::CertKind;
using upload::UploadMode;

TEST(SendCommand, TheThirdArgumentChoosesTheOperation) {
    const support::Sandbox sandbox;
    const std::pair<QStringList, std::optional<UploadMode>> cases[] = {
        {{"12345675", "1"}, UploadMode::Single},      {{"12345675", "2", "L", "more"}, UploadMode::Reissue},
        {{"12345675", "1", "l"}, UploadMode::Batch},  {{"A123456789", "3", "12"}, UploadMode::Batch},
        {{"12345675", "0", "L"}, UploadMode::Single},
    };
    for (const auto& [arguments, mode] : cases) {
        const auto request = GetMimeBan(arguments);
        EXPECT_EQ(request ? std::optional(request->mode) : std::nullopt, mode)
            << qPrintable(arguments.join(' '));
    }
    EXPECT_TRUE(sandbox.openedUrls.isEmpty());
    EXPECT_TRUE(sandbox.prompter.Texts().isEmpty());
}

TEST(SendCommand, ABanOfTheWrongFormOrAnUnknownKindUploadsNothingAndSaysWhy) {
    support::Sandbox sandbox;
    const std::pair<QStringList, QString> cases[] = {
        {{"12345675", "4"}, "憑證種類「4」不正確，應為 0、1、2 或 3，未上傳。"},
        {{"12345675"}, "憑證種類「」不正確，應為 0、1、2 或 3，未上傳。"},
        {{"1234567", "1"}, "統一編號「1234567」不正確，應為 8 位數字，未上傳。"},
        {{"123456789", "2"}, "統一編號「123456789」不正確，應為 8 位數字，未上傳。"},
        {{"1234567A", "0"}, "統一編號「1234567A」不正確，應為 8 位數字，未上傳。"},
        {{QString(1000, '1'), "1"}, "統一編號「11111111111111111111…」不正確，應為 8 位數字，未上傳。"},
        {{"a123456789", "3"}, "身分證號「a123456789」不正確，應為 10 位大寫英文字母或數字，未上傳。"},
        {{"12345675", "3"}, "身分證號「12345675」不正確，應為 10 位大寫英文字母或數字，未上傳。"},
        {{"/browser", sandbox.Path("missing")},
         "找不到瀏覽器傳來的上傳資料檔「" + sandbox.Path("missing") + "」，未上傳。"},
    };
    for (const auto& [arguments, said] : cases) {
        EXPECT_FALSE(GetMimeBan(arguments)) << qPrintable(arguments.join(' '));
        EXPECT_EQ(sandbox.prompter.TakeTexts(), QStringList{said});
    }
}

TEST(SendCommand, ReadsTheFirstLineOfTheBrowsersFile) {
    support::Sandbox sandbox;
    platform::WriteSetting("Hosts", "Portal", "portal.example");
    const auto start = [&](const QByteArray& content) {
        return GetMimeBan(QStringList("/Browser") + sandbox.Write("my 下載/a b.ozet", content).split(' '));
    };

    const auto request = start(
        "\xEF\xBB\xBF"
        "123456752L\r\n876543221");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->ban, "12345675");
    EXPECT_EQ(request->kind, CertKind::BusinessCard);
    EXPECT_EQ(request->mode, UploadMode::Single);
    EXPECT_EQ(sandbox.openedUrls, QList{QUrl("https://portal.example/")});

    EXPECT_FALSE(start("12345675\r\n1"));
    EXPECT_FALSE(start("1234567A1"));
}

}  // namespace
}  // namespace launch
