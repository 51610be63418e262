// What becomes of an error that escapes a program's run.

#include "startup/escaping_error.h"

#include "common/exceptions.h"
#include "common/work_period.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "support/sandbox.h"

namespace startup {
namespace {

TEST(EscapingError, IsShownAndLoggedAndWhatCannotBeLoggedIsToldWhereTheProgramTells) {
    support::Sandbox sandbox;
    QStringList told;
    // Keeps both texts in order, the escaped error first and then the failure to log it.
    const TellUntold tell = [&told](const std::exception& error, const std::exception& further) {
        told << QString::fromUtf8(error.what()) << QString::fromUtf8(further.what());
    };
    const QString log = sandbox.Write("qav.log", "");
    common::RedirectProgramLog(log);

    // A cancellation is no failure: the program ends with success and the user sees nothing, which
    // the empty prompter confirms after the next call.
    EXPECT_EQ(RunReported([]() -> int { throw common::EQavCancel("取消"); }, tell), EXIT_SUCCESS);
    EXPECT_EQ(RunReported([] { return 3; }, tell), 3);
    EXPECT_TRUE(sandbox.prompter.TakeTexts().isEmpty());

    EXPECT_EQ(RunReported([]() -> int { throw platform::Error("資料庫壞了"); }, tell), EXIT_FAILURE);
    EXPECT_EQ(sandbox.prompter.TakeTexts(), QStringList{"資料庫壞了"});
    // The log is in code page 950 and must be decoded first. Just the end of the entry is
    // compared.
    EXPECT_TRUE(platform::FromCp950(platform::ReadFile(log)).contains("]：Error:資料庫壞了\r\n"));
    EXPECT_TRUE(told.isEmpty());

    const QString folder = sandbox.Path("a folder");  // a log that cannot be written
    platform::MakeFolder(folder);
    common::RedirectProgramLog(folder);
    // The user must still be shown the error when logging fails.
    EXPECT_EQ(RunReported([]() -> int { throw platform::Error("資料庫壞了"); }, tell), EXIT_FAILURE);
    EXPECT_EQ(sandbox.prompter.TakeTexts(), QStringList{"資料庫壞了"});
    // Must stop the test when it fails, because front() below needs an entry.
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told.front(), "資料庫壞了");
}

}  // namespace
}  // namespace startup
