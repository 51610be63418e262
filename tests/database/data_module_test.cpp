/*
 * Checks that the data module names the database it cannot find, that periods keep their rows
 * apart, and how unhandled exceptions are shown and logged. The first and last tests use a plain
 * sandbox and set the work period themselves; the second needs databases that exist and takes a
 * DatabaseSandbox.
 */
#include "database/data_module.h"

#include "common/exceptions.h"
#include "common/work_period.h"
#include "database/declaration_queries.h"
#include "database/exception_report.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "support/database_sandbox.h"

namespace database {
namespace {

using support::kBan;

TEST(DataModuleTest, NamesTheDatabaseThatIsMissing) {
    const support::Sandbox sandbox;
    common::SetWorkPeriod(support::kPeriod);
    // The order of the list matters: each round expects one missing file and then creates it, so
    // the next round gets one database further.
    for (const auto& [file, message] : {std::pair(common::gDBPath + kCodeDbFileName, "Code DB is not found."),
                                        {common::gDBPath + kMainDbFileName, "Main DB is not found."},
                                        {common::gPeriodDbFile, "Mounth DB is not found."}}) {
        EXPECT_THAT([] { const TdmQAV module; },
                    testing::ThrowsMessage<DatabaseNotFound>(testing::StrEq(message)));
        SqlConnection::CreateDatabase(file);
    }
    // All three files exist by now, but each constructor above threw, so there is no module to
    // return.
    EXPECT_THROW(dmQAV(), platform::Error);
}

TEST(DataModuleTest, EachPeriodHasItsOwnRows) {
    support::DatabaseSandbox sandbox;
    sandbox.Period().Insert("QAVDB1_TAX_RTN", {{"BAN", kBan}, {"DATA_TP", "1"}, {"FLG_TMS", 1}});
    sandbox.ChangePeriod("11304");
    EXPECT_EQ(CountTaxRtn(kBan), 0);
    sandbox.ChangePeriod(support::kPeriod);
    // Coming back finds the row again, so changing the period hides rows and does not delete them.
    EXPECT_EQ(CountTaxRtn(kBan), 1);
}

TEST(DataModuleTest, UnhandledExceptionsAreShownAndLoggedButACancelIsNot) {
    const support::Sandbox sandbox;
    common::SetWorkPeriod(support::kPeriod);
    onQavExcept(common::EQavCancel("stopped"));
    // The user sees a general text about duplicate data, while the word "violation" goes to the
    // log.
    onQavExcept(DuplicateKey("violation"));
    // An exception of an unknown kind is shown with its own message after the general one.
    onQavExcept(std::runtime_error("odd"));
    // Known causes, as they stand.
    onQavExcept(platform::SetupMissing("尚未設定 [Hosts] 的 Attachment"));
    onQavExcept(platform::ConnectionLost("與資料庫伺服器的連線已中斷，請重新啟動本程式。"));

    // Five exceptions give four texts, as the cancel is silent.
    EXPECT_EQ(
        sandbox.prompter.Texts(),
        (QStringList{"重複資料，請確認後重新輸入。", "系統錯誤：不明原因之系統錯誤\r原錯誤訊息為：odd",
                     "尚未設定 [Hosts] 的 Attachment", "與資料庫伺服器的連線已中斷，請重新啟動本程式。"}));
    // The log is written in code page 950 and must be converted before it is searched.
    const QString log = platform::FromCp950(platform::ReadFile(common::gLogFileName));
    EXPECT_TRUE(log.contains("DuplicateKey:violation"));
    EXPECT_FALSE(log.contains("stopped"));
}

}  // namespace
}  // namespace database
