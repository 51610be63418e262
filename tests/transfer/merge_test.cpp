/*
 * Merges two small text files in a sandbox folder and checks the bytes written, the messages shown
 * and, after a refusal or a failure, the untouched folder.
 */
#include "transfer/merge.h"

#include "platform/files.h"
#include "support/sandbox.h"

namespace transfer {
namespace {

class Merge : public testing::Test, public support::Sandbox {
protected:
    // The line ends are mixed on purpose: LF and CRLF here, none after the last line of the second
    // file. The merged file has CRLF after all four lines.
    const QString first = Write("files/a.txt",
                                "\xEF\xBB\xBF"
                                "1\n2\r\n");
    const QString second = Write("files/b.txt",
                                 "\xEF\xBB\xBF"
                                 "3\r\n4");
};

TEST_F(Merge, JoinsTheLinesWithoutByteOrderMarks) {
    MergeFiles({first, second}, Path("files/c.txt"));
    EXPECT_EQ(platform::ReadFile(Path("files/c.txt")), "1\r\n2\r\n3\r\n4\r\n");
    EXPECT_THAT(prompter.Texts(), testing::ElementsAre("進銷項媒體檔合併完成"));
}

TEST_F(Merge, ARefusalOrAFailureChangesNothing) {
    const QByteArray before = platform::ReadFile(first);
    // A.TXT differs from the stored a.txt in case alone, and that counts as existing.
    MergeFiles({first, second}, Path("files/A.TXT"));
    EXPECT_THAT(prompter.TakeTexts(), testing::ElementsAre("該檔案已存在請另存新檔"));

    MergeFiles({first, Path("gone.txt")}, Path("files/c.txt"));
    EXPECT_TRUE(prompter.Saw("gone.txt"));
    EXPECT_FALSE(prompter.Saw("完成"));
    EXPECT_THAT(platform::ListFiles(Path("files"), "*"), testing::ElementsAre("a.txt", "b.txt"));
    EXPECT_EQ(platform::ReadFile(first), before);
}

}  // namespace
}  // namespace transfer
