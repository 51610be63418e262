#include "platform/process.h"

#include <QTest>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/instance_lock.h"
#include "platform/paths.h"
#include "platform/program_version.h"
#include "support/sandbox.h"

namespace platform {
namespace {

class Process : public testing::Test, protected support::Sandbox {};

TEST_F(Process, AChildRunsInItsOwnFolderAndIsWaitedFor) {
    const QString program = Write("two words/child", "#!/bin/sh\necho \"$2\" > ran\nexit 3\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_TRUE(RunProgramAndWait(program, {"QAV210", "a; b"}));
    EXPECT_EQ(ReadFile(Path("two words/ran")), "a; b\n");
    EXPECT_FALSE(RunProgramAndWait(Path("missing"), {}));
}

TEST_F(Process, OnlyWebPagesAndFilesAreOpened) {
    EXPECT_TRUE(OpenExternally(QUrl("https://example.org/a?b=1")));
    for (const char* address : {"javascript:alert(1)", "--help", "ftp://example.org", ""}) {
        EXPECT_FALSE(OpenExternally(QUrl(address))) << address;
    }
    EXPECT_EQ(openedUrls.size(), 1);
}

TEST_F(Process, ADesktopWithoutABrowserIsNoticed) {
    SetExternalOpener({});
    Redirect("PATH", Path("bin"));
    const QUrl page("https://example.org");
    EXPECT_FALSE(OpenExternally(page));

    QFile::setPermissions(Write("bin/xdg-open", "#!/bin/sh\nexit 3\n"), QFile::ReadOwner | QFile::ExeOwner);
    bool told = false;
    EXPECT_TRUE(OpenExternally(page, [&] { told = true; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return told; }));
}

TEST_F(Process, ASecondInstanceLosesAndWakesTheFirst) {
    {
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

TEST_F(Process, ALockThatCannotBeTakenSaysWhyInsteadOfPassingForAnotherHolder) {
    {
        const support::SpoiledInstanceLock spoiled("程式");
        try {
            const InstanceLock lock("程式");
            ADD_FAILURE() << "taken: " << lock.IsHeld();
        } catch (const FileError& error) {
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
    EXPECT_EQ(TVersionControl::Read("/bin/sh").FileVersion[0], 0);
}

}  // namespace
}  // namespace platform
