/*
 * Checks who may upload, and where to. The first tests use the fixture's server, changing its
 * rules or making its next reply fail, and read the message shown to the user. The
 * VersionRulesTest cases need no server: they feed versions, Windows descriptions and times
 * straight into the deciding functions.
 */
#include "upload/version_check.h"

#include "common/exceptions.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "upload/engine_fixture.h"
#include "upload/old_windows.h"
#include "upload/sites.h"

namespace upload {
namespace {

using VersionCheckTest = EngineFixture;

TEST_F(VersionCheckTest, OnlyTheServersVersionMayUpload) {
    const VersionReply reply = CheckVersion();
    EXPECT_TRUE(RequireCurrentVersion(reply));
    EXPECT_EQ(QStringList({reply.result_id, reply.dueDay, reply.serverDateTime, reply.payYearMonth}),
              QStringList({"1", "20240315", "1130310 093000", "11302"}));

    server.Change([](support::FilingRules& rules) { rules.version = "9.0.0"; });
    EXPECT_FALSE(RequireCurrentVersion(CheckVersion()));
    EXPECT_EQ(TakeShown(), "版本過舊，請更新申報軟體版本(最新版為：9.0.0)");

    // The short timeout keeps the test fast, as the stalled server would otherwise be waited for.
    // No version arrives, so the message shows an empty one.
    platform::WriteSetting("Network", "ResponseTimeoutMs", "50");
    server.FailNext(support::kVersionPath, {.delivery = support::WebReply::Delivery::Stalled});
    EXPECT_FALSE(RequireCurrentVersion(CheckVersion()));
    EXPECT_THAT(TakeShown(), testing::AllOf(Mentions("取得版本資訊失敗"), Mentions("(最新版為：)")));
}

TEST_F(VersionCheckTest, TheSiteFollowsTheRegistrysHost) {
    platform::WriteSetting("Hosts", "FilingTest", "test.example");
    platform::WriteSetting("Hosts", "FilingTest2", "second.example");
    // The server's own host is used as it is. The second configured host leads to the first one,
    // whatever its letter case, and an unknown or empty host yields no address.
    const std::pair<QString, QString> cases[] = {{server.Host(), "https://" + server.Host() + "/x"},
                                                 {"SECOND.example", "https://test.example/x"},
                                                 {"other.example", ""},
                                                 {"", ""}};
    for (const auto& [host, url] : cases) {
        platform::QavRegistry().Write("ssl_ip", host);
        EXPECT_EQ(SiteUrl("Filing", "/x"), url);
    }
    // The loop ended with an empty host in the registry, so there is no site to ask: the reply
    // stays empty and the message names the settings file.
    EXPECT_EQ(CheckVersion().result_id, "");
    EXPECT_THAT(TakeShown(), Mentions("QAVSettings.ini"));
}

TEST_F(VersionCheckTest, AsksForTheOwnerByAnEmptyPost) {
    server.Change([](support::FilingRules& rules) { rules.owners[support::kBan] = "A123456789"; });
    const QString url = SiteUrl("Filing", "/qav2/qavorgntp?ban=12345675");
    EXPECT_THAT(PostByWinINet(url), Mentions("result_data=12345675A123456789"));

    // An HTTP error gives an empty answer and a message, while an address with another scheme than
    // the web's throws.
    server.FailNext(support::kOwnerPath, {.status = 404});
    EXPECT_EQ(PostByWinINet(url), "");
    EXPECT_THAT(TakeShown(), Mentions("資料傳送失敗"));
    EXPECT_THROW(PostByWinINet("ftp://host/"), platform::Error);
}

// With equal numbers a later date merely advises an update, a different patch letter requires one,
// and a change from 1.2.3 to 1.3.0 asks for a new installation.
TEST(VersionRulesTest, ComparesReleasePatchAndDate) {
    EXPECT_EQ(CompareVersion("1.2.3", "1090101", "1.2.3", "1090101"), VersionState::Current);
    EXPECT_EQ(CompareVersion("1.2.3", "1090101", "1.2.3", "1090201"), VersionState::UpdateAdvised);
    EXPECT_EQ(CompareVersion("1.2.3a", "1090101", "1.2.3b", "1090101"), VersionState::UpdateRequired);
    EXPECT_EQ(CompareVersion("1.2.3", "1090101", "1.3.0", "1090101"), VersionState::Reinstall);
}

// Service pack 2 itself counts as too old and service pack 3 does not. The bare "2-6" shows that
// the two answers can differ: it counts as older, yet no notice is due.
TEST(VersionRulesTest, KnowsWhichWindowsIsTooOld) {
    const std::tuple<const char*, bool, bool> cases[] = {{"2-5.1.2600_W1_x86_SP3", false, false},
                                                         {"2-5.1.2600_W1_x86_SP2", true, true},
                                                         {"2-10.0.19045_W1_x64", false, false},
                                                         {"1-4.10.1998", true, true},
                                                         {"2-6", true, false}};
    for (const auto& [text, older, noticed] : cases) {
        EXPECT_EQ(IsOlderThenXPSP2(text), older) << text;
        EXPECT_EQ(FnIfShowMsgByOS(text), noticed) << text;
    }
}

TEST(VersionRulesTest, WarnsOutsideTheUploadWindow) {
    support::ScriptedPrompter prompter;
    // On the 18th a message appears with the due day on the 15th or the 18th, but not on the 25th.
    // Its wording depends on isBatch, as a single upload may still go on to pay. The 20th of April
    // passes silently with a due day in March.
    const std::tuple<const char*, const char*, bool, const char*> cases[] = {
        {"1130317 235959", "20240315", false, ""},
        {"1130318 080905", "20240315", true,
         "現在非上傳期間，無法經由網路申報上傳[上傳期間 每月1日~17日] [現在時間113-03-18 08:09:05]"},
        {"1130318 080905", "20240318", false,
         "現在非上傳期間，「申報上傳」步驟僅能繳稅[上傳期間 每月1日~17日][現在時間113-03-18 08:09:05]"},
        {"1130318 080905", "20240325", true, ""},
        {"1130420 080905", "20240315", false, ""},
    };
    for (const auto& [now, due, isBatch, message] : cases) {
        CheckUploadPeriod({.dueDay = due, .serverDateTime = now}, isBatch);
        // TakeTexts also empties the prompter, so a message cannot leak into the next case.
        EXPECT_EQ(prompter.TakeTexts().join(""), message);
    }
    EXPECT_THROW(CheckUploadPeriod({.serverDateTime = "soon"}, false), common::EConvertError);
}

}  // namespace
}  // namespace upload
