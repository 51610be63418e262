/*
 * Runs period set-up, logging, ini and registry settings, audit marks, proxy passwords, the
 * version file and file encryption against real files in a sandbox. The tests share one fixture
 * and count on a home folder that is empty at the start, so that a listing of it shows exactly
 * what a call created. Results come back partly through globals such as gWorkPeriod, gDBPath and
 * gPeriodDbFile. SetWorkPeriod assigns these, so it has to run before a test relies on them. Two
 * tests also start other processes, because an audit mark lives as long as the program that owns
 * it.
 */
#include "common/work_period.h"

#include <QDirIterator>
#include <QProcess>
#include <QScopeGuard>
#include <array>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/audit_marks.h"
#include "common/exceptions.h"
#include "common/log.h"
#include "common/program_registry.h"
#include "common/proxy.h"
#include "common/settings_files.h"
#include "common/version_file.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process_stamp.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "support/sandbox.h"

namespace common {
namespace {

using platform::QavRegistry;
using platform::ReadFile;
using testing::ElementsAre;
using testing::IsEmpty;

// The names are relative to home, so the expected lists hold no sandbox path. An empty list proves
// that a call left nothing behind, not even a folder.
class ProgramFolder : public testing::Test, public support::Sandbox {
protected:
    /// Everything below the program folder.
    QStringList Contents() const {
        QStringList names;
        const QDir home(Path("home"));
        for (QDirIterator walk(home.path(), QDir::AllEntries | QDir::NoDotAndDotDot,
                               QDirIterator::Subdirectories);
             walk.hasNext();) {
            names << home.relativeFilePath(walk.next());
        }
        // QDirIterator promises no order, so the names are sorted before they are compared.
        names.sort();
        return names;
    }

    // The log is kept in code page 950 and has to be decoded before it can be compared with the
    // Chinese literals.
    static QString ProgramLog() { return platform::FromCp950(ReadFile(gLogFileName)); }
};

TEST_F(ProgramFolder, SetUpMakesTheFoldersAndAFreshLog) {
    SetWorkPeriod("10912");
    WriteLog("left from before");
    // The second call for the same period has to start the log anew: the line written in between
    // must be missing from the text expected below.
    SetWorkPeriod("10912");

    // A period is a three-digit year and a two-digit month, so the month after 10912 carries into
    // the year: 109 becomes 110 and 12 becomes 01.
    EXPECT_EQ(gNextPeriod, "11001");
    EXPECT_EQ(gDefaultPath, Path("home/UpLoad/Default/10912/"));
    EXPECT_EQ(Contents().join(' '),
              "DB DB/10912 DbTxt Log UpLoad UpLoad/ApplyTET UpLoad/ApplyTET/10912 UpLoad/BackUp "
              "UpLoad/BackUp/10912 "
              "UpLoad/Default UpLoad/Default/10912 qav.log");
    // The log's date has the year counted from 1911: 2024 is written as 113, hence 1130310 beside
    // 2024/03/10.
    EXPECT_EQ(ProgramLog(), "執行日期：1130310  執行時間：09:30:00\r\n[2024/03/10 09:30:00]：gDBPath=" +
                                Path("home/DB/") + "\r\n");
    EXPECT_FALSE(QFileInfo(gTempPath).permission(QFile::ReadOther));
}

// A stored DBPath survives set-up but does not steer it, since gDBPath still comes from the
// program folder. DebugMode is switched off although it was stored as 1, and ath_upd is filled
// from the Attachment host in the settings.
TEST_F(ProgramFolder, SetUpResetsTheSwitchesButKeepsOtherValues) {
    QavRegistry().Write("DBPath", "/elsewhere/");
    QavRegistry().Write("DebugMode", "1");
    platform::WriteSetting("Hosts", "Attachment", "annex.example");
    SetWorkPeriod("11302");

    EXPECT_EQ(ReadQavSetting("DBPath"), "/elsewhere/");
    EXPECT_EQ(gDBPath, Path("home/DB/"));
    EXPECT_EQ(ReadQavSetting("ath_upd"), "annex.example");
    EXPECT_EQ(ReadQavSetting("ShowWizard"), "1");
    EXPECT_FALSE(gDebugMode);
}

TEST_F(ProgramFolder, ABadPeriodCreatesNothing) {
    const QString before = gWorkPeriod;
    // 11300 and 11313 have the right shape but the months 0 and 13. "../01" and "+1302" have the
    // right length but are not five digits, and the latter would pass a plain conversion to a
    // number. As the period becomes part of folder names, it must be refused before anything is
    // created.
    for (const QString period : {"", "1130", "11300", "11313", "../01", "113021", "+1302"}) {
        EXPECT_THROW(SetWorkPeriod(period), EConvertError) << period;
        EXPECT_THROW(ProvisionPeriodDatabase(period), EConvertError) << period;
    }
    EXPECT_THAT(Contents(), IsEmpty());
    EXPECT_EQ(gWorkPeriod, before);
}

// The result tells whether a copy was made: true for a new database, false when one is already
// there. A missing template is an exception, and it must come before the period's folder is
// created.
TEST_F(ProgramFolder, PeriodDatabaseIsCopiedOnceOrReportedMissing) {
    try {
        ProvisionPeriodDatabase("11302");
        ADD_FAILURE() << "a missing template";
    } catch (const platform::FileError& error) {
        EXPECT_EQ(error.Message(), "系統找不到檔案可建立DB:" + Home() + "/DB/QAV_WIN.FDB");
    }
    EXPECT_THAT(Contents(), IsEmpty());

    Write("home/DB/QAV_WIN.FDB", "template");
    EXPECT_TRUE(ProvisionPeriodDatabase("11302"));
    // Sets gPeriodDbFile to the database just copied. The appended text then shows that a second
    // call does not copy the template over existing data.
    SetWorkPeriod("11302");
    platform::AppendToFile(gPeriodDbFile, " with data");
    EXPECT_FALSE(ProvisionPeriodDatabase("11302"));
    EXPECT_EQ(ReadFile(gPeriodDbFile), "template with data");

    Write("home/DB/11304", "a file where the folder should be");
    EXPECT_THROW(ProvisionPeriodDatabase("11304"), platform::FileError);
}

TEST_F(ProgramFolder, APeriodDatabaseIsItsUsersAloneWhetherNewOrMadeBefore) {
    // With this mask new files are readable by group and others, so the private permissions
    // checked below have to come from the code itself. The mask belongs to the whole process, so
    // the guard puts it back even when an assertion leaves the test early.
    const mode_t before = ::umask(S_IWGRP | S_IWOTH);  // that of many a desktop
    const auto restore = qScopeGuard([before] { ::umask(before); });
    const auto mode = [](const QString& path) { return QFileInfo(path).permissions(); };
    const QFile::Permissions kGroupOrOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                              QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    Write("home/DB/QAV_WIN.FDB", "template");
    const QString made = Home() + "/DB/11302/QAV_WIN.FDB";
    const QString madeBefore = Write("home/DB/11304/QAV_WIN.FDB", "older");
    // Without this check the test could pass for a database that was private from the start. The
    // existing one must begin open to others and be tightened, though the call returns false for
    // it.
    ASSERT_TRUE(mode(madeBefore) & kGroupOrOthers);

    EXPECT_TRUE(ProvisionPeriodDatabase("11302"));
    EXPECT_FALSE(ProvisionPeriodDatabase("11304"));
    for (const QString& database : {made, madeBefore}) {
        EXPECT_FALSE(mode(database) & kGroupOrOthers) << database.toStdString();
        // The folder is held to the same rule as the database inside it.
        EXPECT_FALSE(mode(QFileInfo(database).path()) & kGroupOrOthers) << database.toStdString();
    }
    EXPECT_EQ(ReadFile(made), "template");
}

// A log in a missing folder, a line for a missing log and a ban without an ini file are all
// dropped without an exception.
TEST_F(ProgramFolder, WhatIsMissingIsNotCreatedByWriting) {
    CreateLogFile(Path("home/no/folder.log"));
    WriteLog(Path("home/other.log"), "text");
    SetCurrBan("12345675");

    EXPECT_THAT(Contents(), IsEmpty());
    // Without the ini file the text reader gives an empty string and not the fallback passed in,
    // while the number reader does give its default.
    EXPECT_EQ(ReadOwnerPathKey("CurrBan", "fallback"), "");
    EXPECT_EQ(ReadOwnerPathInt("Log_Admin", 7), 7);
}

TEST_F(ProgramFolder, QavPathIniInTheAnsiCodePageBecomesUtf8AndSurvivesAnInstallation) {
    // In code page 950 the second byte of each of 許, 功 and 蓋 is a backslash, which an ini reader
    // may take for an escape. The folder is really made because ReadOwnerPath returns only a path
    // that exists.
    const QString folder = Path("申報 許功蓋");
    platform::MakeFolder(folder);
    const QString ini =
        Write("home/QAVPath.ini",
              platform::ToCp950(QString("[OwnerPath]\r\nUpLoadPath=" + folder + "\r\nATTNMK=1\r\n")));
    CreateQavPathIni();

    EXPECT_EQ(ReadOwnerPath(kUpLoadPathIndex), folder);
    EXPECT_TRUE(gAttnMk);
    EXPECT_TRUE(ReadFile(ini).contains(folder.toUtf8()));

    WriteOwnerPath(Path("gone"), kDbPathIndex);
    // The key's raw text comes back even though the folder is missing, whereas ReadOwnerPath
    // answers the same entry with an empty string.
    EXPECT_EQ(ReadOwnerPathKey("DbPath"), Path("gone"));
    EXPECT_EQ(ReadOwnerPath(kDbPathIndex), "");
    EXPECT_EQ(ReadOwnerPath(kUpLoadPathIndex), folder);
}

TEST_F(ProgramFolder, TmpBanIniIsCreatedByTheFirstWrite) {
    // A Get returns the default and must not create the file as a side effect.
    EXPECT_EQ(AccessTmpBanIni(kAuditedBanSection, "12345675", IniAccess::Get, "N"), "N");
    EXPECT_THAT(Contents(), IsEmpty());
    AccessTmpBanIni(kAuditedBanSection, "12345675", IniAccess::Set, "Y");
    EXPECT_EQ(AccessTmpBanIni(kAuditedBanSection, "12345675", IniAccess::Get, "N"), "Y");
}

TEST_F(ProgramFolder, BanSetsStaySortedAndUnique) {
    for (const QString ban : {"30000000", "10000000", "30000000", "20000000"}) {
        AddBanSet(ban);
    }
    EXPECT_EQ(ReadQavSetting("BanSets"), "10000000,20000000,30000000");
}

TEST_F(ProgramFolder, AnAuditMarkHoldsUntilItsFileChanges) {
    const QString ban = "12345675";
    // Written as .t02 but looked up as .T02: the file has to be found whatever the case of its
    // extension.
    Write("12345675.t02", "123456789");
    const QString file = Path("12345675.T02");
    EXPECT_FALSE(IsUnchangedSinceAudit(ban, AuditedFile::ZeroTax, file));

    MarkAudited(ban, AuditedFile::ZeroTax, file);
    SaveUploadCRC(ban, "0000ABCD", UploadPackage::Small);
    // CBF43926 is the standard CRC-32 check value for the text 123456789. The value name is the
    // ban followed by a suffix for the kind of file, which is why the same file is still unmarked
    // as an Invoice.
    EXPECT_EQ(QavRegistry().Subkey("CRC").Read("12345675ZTX"), "CBF43926");
    EXPECT_TRUE(IsUnchangedSinceAudit(ban, AuditedFile::ZeroTax, file));
    EXPECT_FALSE(IsUnchangedSinceAudit(ban, AuditedFile::Invoice, file));

    platform::AppendToFile(file, "0");
    EXPECT_FALSE(IsUnchangedSinceAudit(ban, AuditedFile::ZeroTax, file));

    DeleteAuditCrcKey();
    EXPECT_EQ(ReadAuditCrc(ban, AuditedFile::ZeroTax), "");
    // Upload checksums lie under a key of their own and outlast the deletion of the audit marks.
    EXPECT_EQ(QavRegistry().Subkey("UploadCRC").Read("12345675sml"), "0000ABCD");
}

// A step joins the runs of the program that started it, whose marks stay while that program runs.
TEST_F(ProgramFolder, LeavingClearsTheMarksOfItsOwnRunsAndOfEndedProgramsOnly) {
    const QString ban = "12345675";
    QProcess running;
    QProcess ended;
    const auto writeAsStepOf = [&](QProcess& program, AuditedFile kind) {
        program.start("sleep", {"60"});
        ASSERT_TRUE(program.waitForStarted());
        // The stamp in the environment names the program whose run is joined, so the mark written
        // next belongs to that process and not to the test.
        qputenv(kAuditRunVariable, platform::ProcessStamp(program.processId()).toUtf8());
        BeginAuditRuns(AuditRuns::Joined);
        WriteAuditCrc(ban, kind, "CBF43926");
    };
    writeAsStepOf(running, AuditedFile::Invoice);
    writeAsStepOf(ended, AuditedFile::ZeroTax);
    ended.kill();
    // The process has to be gone, not merely signalled, before its marks count as those of an
    // ended program.
    ended.waitForFinished();
    // From here on marks belong to the test process itself. That leaves one mark each of a running
    // program, an ended one and this one, and only the first may outlast the clearing.
    BeginAuditRuns(AuditRuns::Own);
    WriteAuditCrc(ban, AuditedFile::FixedAsset, "CBF43926");

    EXPECT_TRUE(HasMarksToClear());
    ClearOwnAuditMarks();
    EXPECT_EQ(ReadAuditCrc(ban, AuditedFile::Invoice), "CBF43926");
    EXPECT_EQ(ReadAuditCrc(ban, AuditedFile::ZeroTax), "");
    EXPECT_EQ(ReadAuditCrc(ban, AuditedFile::FixedAsset), "");
    EXPECT_FALSE(HasMarksToClear());

    running.kill();
    running.waitForFinished();
    EXPECT_TRUE(HasMarksToClear());
    ClearOwnAuditMarks();
    EXPECT_FALSE(HasAuditMarks());
}

// QavAudit leaves, again and again, while a QavDesk beside it goes on marking: none of its marks may go.
TEST_F(ProgramFolder, LeavingBesideAProgramThatMarksKeepsEachOfItsMarks) {
    // Each mark gets a different ban, so none overwrites another and the final count must be
    // exactly 150.
    constexpr int kMarks = 150;
    // The child reports through this pipe that it has finished marking. Through the other one it
    // waits until the parent has counted.
    std::array<int, 2> marked{};
    std::array<int, 2> released{};
    ASSERT_EQ(::pipe(marked.data()), 0);
    ASSERT_EQ(::pipe(released.data()), 0);
    const pid_t desk = ::fork();
    if (desk == 0) {
        ::close(marked[0]);
        ::close(released[1]);
        BeginAuditRuns(AuditRuns::Own);
        for (int mark = 0; mark < kMarks; ++mark) {
            WriteAuditCrc(QString::number(10000000 + mark), AuditedFile::Invoice, "CBF43926");
        }
        // One byte reports the end of marking. The read then blocks until the parent closes its
        // end and returns 0 at end of file. The child must live that long, since the marks of an
        // ended program may be cleared. _exit keeps it from running the test program's own exit
        // code.
        char done = 1;
        char end = 0;
        const bool told = ::write(marked[1], &done, 1) == 1;
        ::_exit(told && ::read(released[0], &end, 1) >= 0 ? EXIT_SUCCESS
                                                          : EXIT_FAILURE);  // runs until released
    }
    ::close(marked[1]);
    ::close(released[0]);
    BeginAuditRuns(AuditRuns::Own);
    // A timeout of 0 makes poll return at once, so the loop clears as often as it can while the
    // child is writing. If the child dies early, the hang-up ends the loop too, because the parent
    // has closed its own copy of the write end.
    pollfd deskMarked{.fd = marked[0], .events = POLLIN, .revents = 0};
    while (::poll(&deskMarked, 1, 0) == 0) {
        ClearOwnAuditMarks();
    }
    EXPECT_EQ(QavRegistry().Subkey("CRC").ValueNames().size(), kMarks);
    ::close(released[1]);
    int status = -1;
    ::waitpid(desk, &status, 0);
    EXPECT_EQ(status, 0);
    ::close(marked[0]);
}

TEST_F(ProgramFolder, ProxyNeedsHostAndPortAndKeepsItsPasswordOutOfTheLog) {
    SetWorkPeriod("11302");
    platform::HttpOptions options;
    QavRegistry().Write("proxy_ip", "proxy.example");
    QavRegistry().Write("proxy_password", "c2VjcmV0");
    ApplyProxySettings(options);
    // A host without a port leaves the options untouched.
    EXPECT_FALSE(options.proxy);

    QavRegistry().Write("proxy_port", "3128");
    ApplyProxySettings(options);
    ASSERT_TRUE(options.proxy);
    EXPECT_EQ(options.proxy->password, "secret");
    EXPECT_TRUE(ProgramLog().endsWith("設定Proxy Host:proxy.example  Port:3128\r\n"));

    QavRegistry().Write("proxy_password", "not base64!");
    ApplyProxySettings(options);
    // An unreadable password is reported to the user, but the proxy stays set, with an empty
    // password. A port that is not a number is an exception instead.
    EXPECT_EQ(options.proxy->password, "");
    EXPECT_THAT(prompter.TakeTexts(), ElementsAre("無法取得Proxy Server密碼"));

    QavRegistry().Write("proxy_port", "http");
    EXPECT_THROW(ApplyProxySettings(options), EConvertError);
}

TEST_F(ProgramFolder, AnOldProxyPasswordIsReadOnceAndThenKeptProtectedForTheUserAlone) {
    QavRegistry().Write("proxy_password", "c2VjcmV0");
    // The first read accepts the plain base64 form and replaces it with the protected one. The
    // second read must leave the stored text as it is.
    EXPECT_EQ(ReadProxyPassword(), "secret");
    const QString stored = QavRegistry().Read("proxy_password");
    EXPECT_FALSE(stored.contains("c2VjcmV0"));
    EXPECT_EQ(ReadProxyPassword(), "secret");
    EXPECT_EQ(QavRegistry().Read("proxy_password"), stored);

    StoreProxyPassword("secret");
    EXPECT_NE(QavRegistry().Read("proxy_password"), stored) << "each time under a new nonce";
    const QFileInfo key(platform::UserConfigFolder() + "/user_secret.key");
    // Qt reports the owner's rights twice, as Owner and as User, so both pairs stand for mode
    // 0600.
    EXPECT_EQ(key.permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

    // Changed, or read with another user's key: reported, never taken for the password.
    QString changed = stored;
    // Swaps one character in the middle for another letter, so the text keeps its length.
    changed[changed.size() / 2] = changed[changed.size() / 2] == 'A' ? 'B' : 'A';
    QavRegistry().Write("proxy_password", changed);
    EXPECT_THROW(ReadProxyPassword(), platform::Error);
    // Stores a sound value again, so that the next failure can only come from the missing key
    // file.
    StoreProxyPassword("secret");
    platform::RemoveFile(key.filePath());
    EXPECT_THROW(ReadProxyPassword(), platform::Error);

    StoreProxyPassword("");
    // An empty password is stored as empty text, not in protected form.
    EXPECT_EQ(QavRegistry().Read("proxy_password"), "");
    EXPECT_EQ(ReadProxyPassword(), "");
}

TEST_F(ProgramFolder, VersionFileIsReadBackOnlyUnderItsPassword) {
    // A missing version file is no error for the user: the result is false, a placeholder date is
    // set and no message appears.
    EXPECT_FALSE(LoadProgramVersion());
    EXPECT_EQ(gVersionDateText, "版本日期：xxx年xx月xx日");
    EXPECT_THAT(prompter.Texts(), IsEmpty());

    WriteVersionFile(Path("home/version"), "1.2.3", "1130105");
    EXPECT_TRUE(LoadProgramVersion());
    EXPECT_EQ(VersionLine(), "版本 1.2.3 版本日期：113年01月05日");
    EXPECT_THAT(Contents(), ElementsAre("version"));

    platform::WriteSetting("Cipher", "VersionFilePassword", "another");
    EXPECT_FALSE(LoadProgramVersion());
    // A failed load keeps the version read before.
    EXPECT_EQ(gVersion, "1.2.3");
    EXPECT_THAT(prompter.Texts(), ElementsAre("密碼錯誤或資料異常"));
}

TEST_F(ProgramFolder, CryptFileWorksInPlaceAndKeepsTheFileWhenItFails) {
    const QString file = Write("home/file", "some plain text");
    // "x" is neither direction and is refused. "D" is taken as decryption regardless of case and
    // fails on the checksum, as the file is still plain text. Source and target are the same file,
    // so the later round trip also proves that neither failure altered it.
    EXPECT_FALSE(CryptFile(file, file, "x"));
    EXPECT_FALSE(CryptFile(file, file, "D"));
    EXPECT_THAT(prompter.Texts(), ElementsAre("需定義加解密方式", "來源資料資料可能毀損(CRC ERROR)!!"));

    EXPECT_TRUE(CryptFile(file, file, "e"));
    EXPECT_FALSE(ReadFile(file).contains("plain"));
    EXPECT_TRUE(CryptFile(file, file, "d"));
    EXPECT_EQ(ReadFile(file), "some plain text");
    EXPECT_THAT(Contents(), ElementsAre("file"));
}

}  // namespace
}  // namespace common
