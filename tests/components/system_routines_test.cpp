/*
 * Tests folder cleanup on a real directory tree, and a message box filled from the catalogue. The
 * cleanup cases check what must survive as well as what must go.
 */
#include "components/system_routines.h"

#include "platform/error.h"
#include "support/sandbox.h"

namespace components {
namespace {

using testing::ElementsAre;

class DeleteDirFilesTest : public testing::Test, public support::Sandbox {
protected:
    // The folder sub.tmp matches the filter by name and holds a hidden match, while the link leads
    // to a file outside. A filter must touch neither.
    DeleteDirFilesTest() {
        for (const char* name :
             {"work/a.TMP", "work/no extension", "work/sub.tmp/.b.tmp", "outside/precious.tmp"}) {
            Write(name, "x");
        }
        QFile::link(Path("outside"), Path("work/link"));
    }
};

TEST_F(DeleteDirFilesTest, AFilterTakesOnlyTheMatchingFilesOfTheFolderItself) {
    DeleteDirFiles(Path("work"), "*.tmp");

    EXPECT_THAT(QDir(Path("work")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                ElementsAre("link", "no extension", "sub.tmp"));
    EXPECT_TRUE(QFile::exists(Path("work/sub.tmp/.b.tmp")));
}

TEST_F(DeleteDirFilesTest, EverythingGoesButWhatLinksLeadTo) {
    QFile::link(Path("gone"), Path("work/dangling"));
    QFile::link(Path("outside"), Path("top"));
    DeleteDirFiles(Path("work/"), "*.*");
    // Even with a trailing slash, a link given as the folder itself must not lead the deletion
    // into outside.
    DeleteDirFiles(Path("top/"), "*.*");
    DeleteDirFiles(Path("missing"), "*.*");

    EXPECT_FALSE(QFile::exists(Path("work")));
    EXPECT_TRUE(QFile::exists(Path("outside/precious.tmp")));
    EXPECT_TRUE(prompter.messages.empty());
    // An empty path throws although the filter would match nothing.
    EXPECT_THROW(DeleteDirFiles("", "*.matches-nothing"), platform::FileError);
}

TEST(ShowMsgByID, TakesTextAndCaptionFromTheCatalogue) {
    support::ScriptedPrompter prompter;
    // The argument contains a percent sign, which must be inserted as it stands.
    ShowMsgByID("TAXE0102", {"100%.txt"}, platform::MessageKind::Error);

    ASSERT_THAT(prompter.Texts(), ElementsAre("無法刪除檔案：100%.txt"));
    EXPECT_EQ(prompter.messages.front().caption, "檔案錯誤");
}

}  // namespace
}  // namespace components
