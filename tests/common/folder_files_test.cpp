/*
 * Exercises deleting files from a folder by name, with the log entry this leaves, and the checksum
 * of a single file. Both tests work in a sandbox folder, and the deletion test points the global
 * log name there before creating the log.
 */
#include "common/folder_files.h"

#include "common/log.h"
#include "common/work_period.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "support/sandbox.h"

namespace common {
namespace {

using testing::HasSubstr;

TEST(FolderFilesTest, DeletesByFileNameAndLogsWhatWent) {
    const support::Sandbox sandbox;
    // The folder carries the same number as the pattern, so matching on the whole path would
    // delete other.TXT as well.
    const QString folder = sandbox.Path("12345675/");
    const QString matching = sandbox.Write("12345675/12345675.TXT", "");
    const QString other = sandbox.Write("12345675/other.TXT", "");
    const QString hidden = sandbox.Write("12345675/.hidden", "");
    const QString below = sandbox.Write("12345675/sub/12345675.TXT", "");
    // Declared after the sandbox, so the global name is restored before the sandbox goes.
    const QScopedValueRollback log(gUploadLogFileName, sandbox.Path("upload.log"));
    CreateLogFile(gUploadLogFileName);

    DeleteMatchingFiles(folder, "12345675");
    EXPECT_EQ(ListFolderFiles(folder), QStringList{other});
    const std::string logged = platform::FromCp950(platform::ReadFile(gUploadLogFileName)).toStdString();
    EXPECT_THAT(logged, HasSubstr("1.刪除的檔案: " + matching.toStdString()));
    EXPECT_THAT(logged, HasSubstr("(共 1 個檔案)"));

    // A blank pattern matches each visible file directly in the folder; hidden files and
    // subfolders stay.
    DeleteMatchingFiles(folder, " ");
    EXPECT_FALSE(platform::FileExists(other));
    EXPECT_TRUE(platform::FileExists(hidden) && platform::FileExists(below));
}

TEST(FolderFilesTest, AMissingFileHasNoChecksum) {
    const support::Sandbox sandbox;
    // CBF43926 is the standard CRC-32 check value for these nine digits.
    EXPECT_EQ(FnGetCRCCode(sandbox.Write("check", "123456789")), "CBF43926");
    EXPECT_EQ(FnGetCRCCode(sandbox.Path("missing")), "");
    EXPECT_TRUE(sandbox.prompter.messages.empty());
}

}  // namespace
}  // namespace common
