/*
 * Tests starting programs, opening addresses outside the program, the lock that admits one
 * instance, and version stamps. Small shell scripts in the sandbox serve as the programs started.
 * The lock tests make further locks within the same process and look at IsHeld to see which one
 * won.
 */
#include "platform/process.h"

#include <QDir>
#include <QTest>
#include <optional>

#include <sys/stat.h>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/instance_lock.h"
#include "platform/paths.h"
#include "platform/program_version.h"
#include "support/sandbox.h"

namespace platform {
namespace {

class Process : public testing::Test, protected support::Sandbox {};

ino_t Inode(const QString& path) {
    struct stat status {};
    EXPECT_EQ(stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status.st_ino;
}

TEST_F(Process, AChildRunsInItsOwnFolderAndIsWaitedFor) {
    // The script writes to a relative path, so the file appears beside it only if the child runs
    // in its own folder. Exit code 3 still counts as having run.
    const QString program = Write("two words/child", "#!/bin/sh\necho \"$2\" > ran\nexit 3\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    // "a; b" must arrive as one argument. A shell in between would split it at the semicolon.
    EXPECT_TRUE(RunProgramAndWait(program, {"QAV210", "a; b"}));
    EXPECT_EQ(ReadFile(Path("two words/ran")), "a; b\n");
    EXPECT_FALSE(RunProgramAndWait(Path("missing"), {}));
}

TEST_F(Process, OnlyWebPagesAndFilesAreOpened) {
    EXPECT_TRUE(OpenExternally(QUrl("https://example.org/a?b=1")));
    for (const char* address : {"javascript:alert(1)", "--help", "ftp://example.org", ""}) {
        EXPECT_FALSE(OpenExternally(QUrl(address))) << address;
    }
    // Just the web page reached the opener, so the refused addresses were stopped before it.
    EXPECT_EQ(openedUrls.size(), 1);
}

TEST_F(Process, ADesktopWithoutABrowserIsNoticed) {
    SetExternalOpener({});
    // The folder bin does not exist yet, so no xdg-open can be found and the failure is known at
    // once.
    Redirect("PATH", Path("bin"));
    const QUrl page("https://example.org");
    EXPECT_FALSE(OpenExternally(page));

    QFile::setPermissions(Write("bin/xdg-open", "#!/bin/sh\nexit 3\n"), QFile::ReadOwner | QFile::ExeOwner);
    bool told = false;
    // Here the opener does start, so the call returns true. Its exit code 3 comes later and is
    // reported through the callback, which is why the test waits.
    EXPECT_TRUE(OpenExternally(page, [&] { told = true; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return told; }));
}

TEST_F(Process, ASecondInstanceLosesAndWakesTheFirst) {
    {
        // Both locks end with this block. The check after it shows that the name can then be taken
        // again.
        InstanceLock first("程式");
        bool woken = false;
        first.OnActivation([&] { woken = true; });
        const InstanceLock second("程式");
        EXPECT_TRUE(first.IsHeld());
        EXPECT_FALSE(second.IsHeld());
        second.ActivateHolder();
        EXPECT_TRUE(QTest::qWaitFor([&] { return woken; }));
    }
    EXPECT_TRUE(InstanceLock("程式").IsHeld());
}

// A folder made after another was removed is another program folder, also where the file system gives it the
// removed one's inode: neither a copy from the removed folder that still dies nor a lock file left unusable
// there refuses it.
TEST_F(Process, AFolderThatTakesTheInodeOfARemovedOneHasALockOfItsOwn) {
    constexpr int kFoldersTried = 1000;
    for (const bool spoiled : {false, true}) {
        const QString removed = Path(spoiled ? "spoiled" : "dying");
        MakeFolder(removed);
        SetProgramFolder(removed);
        // Both live to the end of the pass, so the old lock or its spoiled file is still there
        // when the new folder's lock is taken.
        std::optional<InstanceLock> dying;
        std::optional<support::SpoiledInstanceLock> left;
        if (spoiled) {
            left.emplace("程式");
        } else {
            dying.emplace("程式");
        }
        const auto number = Inode(removed);
        // rmdir removes only an empty folder, so this also shows that the lock keeps no file
        // inside the program folder.
        ASSERT_TRUE(QDir().rmdir(removed));

        QString reborn;
        // A folder that got another inode is left standing and keeps that number in use, so the
        // next try has to be given a different one.
        for (int tried = 0; tried < kFoldersTried && reborn.isEmpty(); ++tried) {
            const QString folder = QString("%1.%2").arg(removed).arg(tried);
            MakeFolder(folder);
            if (Inode(folder) == number) {
                reborn = folder;
            }
        }
        if (reborn.isEmpty()) {
            // Whether an inode is reused is up to the file system, so a miss proves nothing about
            // the lock and is no failure.
            GTEST_SKIP() << "the file system gave no new folder the inode of a removed one";
        }
        SetProgramFolder(reborn);
        EXPECT_TRUE(InstanceLock("程式").IsHeld())
            << (spoiled ? "beside a spoiled lock" : "beside a dying copy");
    }
}

TEST_F(Process, ALockThatCannotBeTakenSaysWhyInsteadOfPassingForAnotherHolder) {
    {
        const support::SpoiledInstanceLock spoiled("程式");
        try {
            const InstanceLock lock("程式");
            ADD_FAILURE() << "taken: " << lock.IsHeld();
        } catch (const FileError& error) {
            // The message must name the lock folder and the system's reason, here that a directory
            // stands where the lock file should be. Reporting "not held" would look as if another
            // instance were running.
            EXPECT_THAT(error.Message().toStdString(),
                        testing::AllOf(testing::HasSubstr(UserLockFolder().toStdString()),
                                       testing::HasSubstr(qt_error_string(EISDIR).toStdString())));
        }
    }
    // The lock folder is the user's own: a spoiled lock left there would bar a later folder on the same
    // inode.
    EXPECT_TRUE(InstanceLock("程式").IsHeld());
}

TEST_F(Process, OurProgramsCarryAVersionStamp) {
    EXPECT_GE(TVersionControl::Read().FileVersion[0], 1);
    // A program without a stamp reads as version 0 and raises no error.
    EXPECT_EQ(TVersionControl::Read("/bin/sh").FileVersion[0], 0);
}

}  // namespace
}  // namespace platform
