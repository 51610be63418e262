/*
 * Checks files that are replaced as a whole or not at all, the encodings and INI files read from
 * them, and the settings store that several processes write. Tests on the Storage fixture work
 * below the folders of the sandbox, where Write() lays down a starting file and Path() names one.
 * HeldSettingsStore plays another program that keeps the store until Release(), and the prompter
 * decides whether somebody watches the wait, which changes how a blocked write ends.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <array>
#include <cstring>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "support/full_disk.h"
#include "support/held_settings.h"
#include "support/sandbox.h"

namespace platform {
namespace {

using testing::ElementsAre;

class Storage : public testing::Test, protected support::Sandbox {};

TEST_F(Storage, FilesAreFoundAndReplacedInWhateverCase) {
    Write("media/12345675.txt", "old");
    EXPECT_EQ(ReadFile(Path("media/12345675.TXT")), "old");
    // The name differs from the one on disk in case alone. The listing below has a single entry
    // with the old spelling, so the write must replace that file and not put a second one beside
    // it.
    WriteFile(Path("media/12345675.TXT"), "new");
    EXPECT_THAT(ListFiles(Path("media"), "*.Txt"), ElementsAre("12345675.txt"));
    EXPECT_EQ(ReadFile(Path("media/12345675.txt")), "new");
    EXPECT_THROW(ReadFile(Path("media/12345675.T02")), FileError);
}

TEST_F(Storage, AnUnfinishedWriteLeavesTheOldFileAndNothingElse) {
    const QString path = Write("media/a.TXT", "old");
    // The temporary object is destroyed at the end of this line without Commit(), which must
    // discard what was written.
    AtomicFile(path).Write("half");
    EXPECT_EQ(ReadFile(path), "old");
    // Also when much of it went to the disk before the commit.
    const QByteArray piece(1 << 20, 'x');
    {
        AtomicFile large(path);
        for (int i = 0; i < 9; ++i) {
            large.Write(piece);
        }
    }
    EXPECT_EQ(ReadFile(path), "old");
    // Lists every name in the folder, so a temporary file left by either unfinished write would
    // show up here.
    EXPECT_THAT(ListFiles(Path("media"), "*"), ElementsAre("a.TXT"));
    AtomicFile large(path);
    for (int i = 0; i < 9; ++i) {
        large.Write(piece);
    }
    large.Write("end");
    large.Commit();
    EXPECT_EQ(ReadFile(path), piece.repeated(9) + "end");
    EXPECT_THROW(WriteFile(Path("missing/a.TXT"), "x"), FileError);
}

TEST_F(Storage, AFullDiskIsReportedWithTheSystemsReason) {
    const QString path = Write("media/a.TXT", "old");
    // A small write fails at the flush; a large one is cut short.
    for (const qsizetype size : {300, 65'536}) {
        // Made anew for each size and gone before the old content is read back. Writes fail with
        // EFBIG while it lives, and that must be reported as DiskFull like a disk without space.
        const support::FullDisk full;
        try {
            WriteFile(path, QByteArray(size, 'x'));
            ADD_FAILURE() << size << " bytes went onto a full disk";
        } catch (const DiskFull& error) {
            EXPECT_THAT(error.Message().toStdString(), testing::HasSubstr(std::strerror(EFBIG))) << size;
        }
    }
    EXPECT_EQ(ReadFile(path), "old");

    const auto failureOf = [](const QString& target) -> std::string {
        try {
            AppendToFile(target, "x");
            // DiskFull is caught ahead of FileError, so "other" remains for file errors that have
            // nothing to do with space.
            return "none";
        } catch (const DiskFull&) {
            return "disk full";
        } catch (const FileError&) {
            return "other";
        }
    };
    EXPECT_EQ(failureOf("/dev/full"), "disk full");  // a disk without any room: "No space left on device"
    EXPECT_EQ(failureOf(Path("missing/a.TXT")), "other");
}

// A media file that the user copied in, readable by all, and a script of his that the programs then replace.
TEST_F(Storage, AFileThatOthersCouldUseIsReplacedByOneForTheUserAloneOnceNewFilesArePrivate) {
    // With an empty mask nothing is taken from the permissions of new files, so private files
    // cannot be owed to the mask under which the tests were started. The guard puts the old mask
    // back for the tests that follow in this process.
    const mode_t before = ::umask(0);
    const auto restore = qScopeGuard([before] { ::umask(before); });
    KeepNewFilesPrivate();
    const QFile::Permissions kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                       QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const QString copied = Write("media/12345675.TXT", "copied");
    const QString script = Write("media/run.sh", "script");
    // Opens both files to others explicitly, since files made from here on are private already.
    QFile::setPermissions(copied, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::setPermissions(script, QFile::permissions(copied) | QFile::ExeOwner | QFile::ExeGroup);

    WriteFile(copied, "exported");
    CopyFile(copied, script);
    // Masking out the bits for group and others changes nothing exactly when none of them is set.
    EXPECT_EQ(QFile::permissions(copied) & ~kOthers, QFile::permissions(copied));
    EXPECT_EQ(QFile::permissions(script) & ~kOthers, QFile::permissions(script));
    // The source of the copy is not executable, so this bit has to come from the script that was
    // replaced; otherwise it could no longer be run.
    EXPECT_TRUE(QFile::permissions(script) & QFile::ExeOwner);
    EXPECT_EQ(ReadFile(script), "exported");
}

TEST_F(Storage, AFileSetAsideNeverTakesThePlaceOfAnother) {
    const QString file = Write("media/a.TXT", "new");
    Write("media/aold.txt", "earlier");
    // The target differs from the existing file in case alone and still counts as taken. After
    // both refusals each file must have its own content.
    EXPECT_THROW(MoveFileAside(file, Path("media/aold.TXT")), FileError);
    EXPECT_THROW(MoveFileAside(file, Path("media/aold.txt")), FileError);
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_EQ(ReadFile(Path("media/aold.txt")), "earlier");
    MoveFileAside(file, Path("media/aold2.TXT"));
    EXPECT_FALSE(FileExists(file));
    EXPECT_EQ(ReadFile(Path("media/aold2.TXT")), "new");
}

TEST_F(Storage, TheTemporaryFolderIsPrivateAndNeverALink) {
    const QString folder = UserTempFolder();
    EXPECT_FALSE(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther));
    // The first call has made the folder. A link to a real folder now takes its name, so a check
    // that merely asks whether a folder exists there would be satisfied.
    QDir().rmdir(folder);
    QFile::link(Home(), folder);
    EXPECT_THROW(UserTempFolder(), FileError);
}

TEST(Encoding, ConvertsCp950AndRefusesBrokenUtf8) {
    // CP950 has no Korean syllable, so it becomes 3f, the question mark, while the two bytes b5 7c
    // stand for 稅.
    EXPECT_EQ(ToCp950(u"稅a한"), QByteArray::fromHex("b57c613f"));
    // The last b5 opens a two-byte character whose second byte is not there, which gives U+FFFD
    // instead of an error.
    EXPECT_EQ(FromCp950(QByteArray::fromHex("b57c61b5")), "稅a\uFFFD");
    EXPECT_EQ(FromStrictUtf8("\xEF\xBB\xBF稅"), "稅");
    // E7 announces three bytes and two are present. The strict reading then returns no value at
    // all, not even the "a" in front.
    EXPECT_FALSE(FromStrictUtf8("a\xE7\xA8"));
}

TEST_F(Storage, IniFilesKeepCommentsBackslashesAndChinese) {
    const QString path = Write("a.ini", ToCp950(u"; 註\r\n[One]\r\nDir=C:\\稅=1\r\n\r\n[Two]\r\nDir=2\r\n"));
    IniFile ini = IniFile::Load(path);
    // Section and key are found in whatever case, and the value runs from the first equals sign to
    // the end of the line, with a second one kept in it.
    EXPECT_EQ(ini.Read("one", "DIR"), "C:\\稅=1");
    // A line feed inside a value would start a new line in the file, so it is saved as a blank: "a
    // b".
    ini.Write("One", "New", "a\nb");
    ini.Write("Two", "Dir", "");
    ini.Write("Three", "K", "v");
    ini.Save(path);
    // The file was read as CP950 and comes back as UTF-8. The new key stands after the last entry
    // of its section, before the empty line, and the emptied key keeps its line.
    EXPECT_EQ(ReadFile(path),
              "; 註\r\n[One]\r\nDir=C:\\稅=1\r\nNew=a b\r\n\r\n[Two]\r\nDir=\r\n[Three]\r\nK=v\r\n");
}

TEST_F(Storage, AnIniLineThatAnEditorEndedWithLineFeedAloneReadsAsTheOthers) {
    // Splitting at CR LF alone would join the second and third lines, so CityA would swallow the
    // following entry and CityAFormer would be missing.
    const IniFile ini(QString("[TaxOffices]\r\nCityA=虛構國稅局\nCityAFormer=舊局\r\n"));
    EXPECT_EQ(ini.Read("TaxOffices", "CityA"), "虛構國稅局");
    EXPECT_EQ(ini.Read("TaxOffices", "CityAFormer"), "舊局");
}

TEST_F(Storage, DeletingASubkeyLeavesItsParent) {
    QavRegistry().Write("DataYM", "11302");
    QavRegistry().Subkey("CRC").Write("12345675", "0A0B0C0D");
    EXPECT_THAT(QavRegistry().Subkey("CRC").ValueNames(), ElementsAre("12345675"));
    QavRegistry().Subkey("CRC").Delete();
    // Reading a value below a deleted subkey gives an empty text and no error.
    EXPECT_EQ(QavRegistry().Subkey("CRC").Read("12345675"), "");
    EXPECT_EQ(QavRegistry().Read("DataYM"), "11302");
}

// QavDesk and the QavAudit or QavSend beside it write the same store at the same moment: each write of one
// must survive the writes of the other.
TEST_F(Storage, TwoProcessesWritingAtOnceLoseNoValue) {
    constexpr int kValuesEach = 150;
    const std::array<QString, 2> writers = {"desk", "send"};
    std::array<pid_t, 2> children{};
    for (size_t writer = 0; writer < writers.size(); ++writer) {
        children[writer] = ::fork();
        if (children[writer] == 0) {
            for (int value = 0; value < kValuesEach; ++value) {
                // The names run from desk0 to desk149 and from send0 to send149 without a repeat,
                // so each lost write lowers the count below 300. A process that wrote back a whole
                // store read earlier would drop the other's latest values.
                QavRegistry().Subkey("CRC").Write(QString("%1%2").arg(writers[writer]).arg(value),
                                                  "0A0B0C0D");
            }
            ::_exit(EXIT_SUCCESS);
        }
    }
    for (const pid_t child : children) {
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_EQ(status, 0);
    }
    EXPECT_EQ(QavRegistry().Subkey("CRC").ValueNames().size(), 2 * kValuesEach);
}

// A program that was stopped, or hangs, while it holds the store must not stop every other without a word.
TEST_F(Storage, AWriteBesideAHeldStoreGivesUpAfterSecondsWhereNobodyWatches) {
    support::HeldSettingsStore held;
    QElapsedTimer waited;
    waited.start();
    EXPECT_THAT([] { QavRegistry().Write("DataYM", "11302"); },
                testing::ThrowsMessage<FileError>(testing::HasSubstr("系統的另一個程式正在使用設定")));
    // The lower bound shows that the write really waits for the holder, the upper one that it
    // gives up by itself.
    EXPECT_GE(waited.elapsed(), 4'000) << "a write of another program takes a moment";
    EXPECT_LT(waited.elapsed(), 8'000);
    EXPECT_FALSE(prompter.waiting);

    held.Release();
    QavRegistry().Write("DataYM", "11302");
    EXPECT_EQ(QavRegistry().Read("DataYM"), "11302");
}

TEST_F(Storage, AWatchedWriteBesideAHeldStoreGoesOnOnceItIsFreeOrEndsTheProgramAtCancel) {
    /// Acts at the wait window's first update.
    class User : public support::ScriptedPrompter {
    public:
        void ShowWait(const WaitState& state) override {
            ScriptedPrompter::ShowWait(state);
            if (onWait) {
                // Empties the hook before calling it, so it acts once although the window is
                // updated repeatedly.
                std::exchange(onWait, {})();
            }
        }
        std::function<void()> onWait;
    };
    QavRegistry().Write("DataYM", "11301");
    User user;
    user.watched = true;
    {
        support::HeldSettingsStore held;
        // The store becomes free from within the wait itself; the write below must notice that and
        // go on without an error.
        user.onWait = [&held] { held.Release(); };
        QavRegistry().Write("DataYM", "11302");
    }
    EXPECT_EQ(QavRegistry().Read("DataYM"), "11302");
    ASSERT_FALSE(user.waitTexts.isEmpty());
    EXPECT_TRUE(user.waitTexts.first().startsWith("系統的另一個程式正在使用設定，請稍候"));
    EXPECT_FALSE(user.waiting) << "the wait window closes";

    support::HeldSettingsStore held;
    // Pressed before the write starts, so the cancel meets the wait for the store that is still
    // held.
    user.PressCancel();
    EXPECT_THROW(QavRegistry().Write("DataYM", "11303"), SettingsWaitCancelled);
    EXPECT_FALSE(user.waiting);
    held.Release();
    QElapsedTimer again;
    again.start();
    // The store is free by now, yet the cancel still holds: further changes are refused at once,
    // without a new wait, and the value remains 11302.
    EXPECT_THROW(QavRegistry().DeleteValue("DataYM"), SettingsWaitCancelled) << "the program is ending";
    EXPECT_LT(again.elapsed(), 500);
    EXPECT_EQ(QavRegistry().Read("DataYM"), "11302");
}

TEST_F(Storage, AnEmptyRequiredSettingSaysWhereToFillItIn) {
    // The message has to name the section, the key and the settings file, so that the user can
    // find the place to fill in.
    EXPECT_THAT([] { RequiredSetting("Test", "Host"); },
                testing::ThrowsMessage<SetupMissing>(testing::AllOf(testing::HasSubstr("[Test] 的 Host"),
                                                                    testing::HasSubstr(kSettingsFileName))));
    WriteSetting("Test", "Host", "localhost:1");
    EXPECT_EQ(RequiredSetting("Test", "Host"), "localhost:1");
}

}  // namespace
}  // namespace platform
