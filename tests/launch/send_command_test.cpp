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
        {{"12345675", "1"}, UploadMode::Single},
        {{"12345675", "2", "L", "more"}, UploadMode::Reissue},
        {{"12345675", "1", "l"}, UploadMode::Batch},
        {{"A123456789", "3", "12"}, UploadMode::Batch},
        {{"12345675", "0", "L"}, UploadMode::Single},
        {{"12345675", "4"}, std::nullopt},
        {{"12345675"}, std::nullopt},
    };
    for (const auto& [arguments, mode] : cases) {
        const auto request = GetMimeBan(arguments);
        EXPECT_EQ(request ? std::optional(request->mode) : std::nullopt, mode)
            << qPrintable(arguments.join(' '));
    }
    EXPECT_TRUE(sandbox.openedUrls.isEmpty());
}

TEST(SendCommand, ReadsTheFirstLineOfTheBrowsersFile) {
    const support::Sandbox sandbox;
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
    EXPECT_FALSE(GetMimeBan({"/browser", sandbox.Path("missing")}));
}

}  // namespace
}  // namespace launch
