/*
 * Runs the updater against the service of the fixture and checks the outcome, the log and the
 * files on disk. A test publishes a list or serves a raw answer, calls RunStage, and then reads
 * the installation back. ExpectNothingInstalled wraps this for runs that must change nothing,
 * comparing checksums from before and after. Releases and macro paths are tested directly, without
 * a run.
 */
#include "launch/update/updater.h"

#include "launch/update/system_services.h"
#include "launch/update_fixture.h"
#include "platform/registry.h"
#include "platform/sql.h"
#include "platform/system_info.h"
#include "support/held_settings.h"

namespace launch {
namespace {

using Delivery = support::WebReply::Delivery;
using platform::ProgramFile;

class UpdaterTest : public UpdateFixture {
protected:
    // Each call makes a new Updater, so a second run knows only what the first left on disk. The
    // log is cleared first and holds the messages of the latest run alone, one to a line.
    UpdateOutcome RunStage(bool second = false) {
        Updater updater(second);
        log.clear();
        updater.log.onRow = [this](const QString&, const QString& message) { log += message + '\n'; };
        return updater.Run();
    }

    // Makes the run itself, so the list must be published beforehand. The comparison takes in
    // added and removed files as well as changed ones, so a work file left behind fails it too.
    void ExpectNothingInstalled(const QString& logged) {
        SCOPED_TRACE(logged.toStdString());
        const auto before = AllFiles();
        EXPECT_NE(RunStage(), UpdateOutcome::Installed);
        EXPECT_THAT(log.toStdString(), testing::HasSubstr(logged.toStdString()));
        EXPECT_FALSE(log.contains("完成更新") || log.contains(")完成"));
        EXPECT_EQ(AllFiles(), before);
    }

    QString log;
};

TEST_F(UpdaterTest, InstallsWhatIsNewerAndChanged) {
    // The two items named a.txt differ only by folder, so neither may take the other's place. The
    // install paths mix both kinds of slash. The macro stands for the folder above home, so its
    // path leads back into the program folder as New/Sub.
    Publish({{.name = "QavDesk", .content = "\177ELF desk", .installPath = "", .compressed = true},
             {.name = "a.txt", .content = "one", .installPath = R"(help\)", .action = "v"},
             {.name = "a.txt", .content = "two", .installPath = R"(CSIDL_PROGRAM_FILES\home\New/Sub)"},
             {.name = "Update", .content = "old"},
             {.name = "older", .version = "0.9.9"},
             {.name = "done", .action = "X"}});

    const uint64_t turnsBefore = support::SettingsStoreTurns();
    ASSERT_EQ(RunStage(), UpdateOutcome::Installed) << log.toStdString();
    EXPECT_EQ(support::SettingsStoreTurns(), turnsBefore + 1) << "the version and its date at one turn";

    EXPECT_EQ(server.Requests().first().target,
              QString(kListPath) + "?ver=1.0.0&verdate=1130101&encoding=utf-8");
    // The list and three downloads. Update already has the offered content, "older" is at 0.9.9
    // and so behind the installed 1.0.0, and "done" carries the action X, so none of these is
    // fetched.
    EXPECT_EQ(server.Requests().size(), 4);
    EXPECT_EQ(Installed("QavDesk"), "\177ELF desk");
    // A download brings no file permissions, so the run has to make the program executable.
    EXPECT_TRUE(QFileInfo(ProgramFile("QavDesk")).isExecutable());
    // Offered under help in lower case, but expected in Help.
    EXPECT_EQ(Installed("Help/a.txt"), "one");
    EXPECT_EQ(Installed("New/Sub/a.txt"), "two");
    EXPECT_EQ(InstalledVersion(), "1.0.1 1130301");
    EXPECT_EQ(platform::RegistryKey(R"(Software\iVra\OWK)").Read("Date"), "1130301");
    EXPECT_TRUE(QDir(ProgramFile("TMP")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(ProgramFile("UpdateWork")));
    // The same list is still being served, but the version recorded by the first run now equals
    // the one on offer.
    ExpectNothingInstalled("目前版本與最新版本相同！");
}

// Another program of the system was stopped while it wrote its settings, as the update records its version:
// the user who would not wait ends the program there, and no handler takes that for a failure to tell.
TEST_F(UpdaterTest, ACancelledWaitForTheSettingsEndsTheUpdateWithoutABox) {
    Publish({{.name = "a.txt", .content = "one"}});
    const support::HeldSettingsStore held;
    prompter.watched = true;
    // Arranged before the run, because RunStage does not come back to the test until the wait is
    // over.
    prompter.PressCancel();

    // The exception leaves RunStage without an outcome. The messages can still be read afterwards
    // because the log belongs to the test and not to the updater.
    EXPECT_THROW(RunStage(), platform::SettingsWaitCancelled);
    EXPECT_THAT(prompter.Texts(), testing::IsEmpty());
    EXPECT_FALSE(log.contains("失敗")) << log.toStdString();
}

TEST_F(UpdaterTest, SendsItsVersionAsOneValueWhateverItHolds) {
    // Sent unescaped, the & would begin a second ver parameter, the # would cut off the rest as a
    // fragment, and the + could be read as a space.
    common::WriteVersionFile(ProgramFile("version"), "1.0.0&ver=9#x", "1130101 +");
    Publish({{.name = "QavDesk"}});
    RunStage();
    ASSERT_FALSE(server.Requests().isEmpty());
    EXPECT_EQ(server.Requests().first().target,
              QString(kListPath) + "?ver=1.0.0%26ver%3D9%23x&verdate=1130101%20%2B&encoding=utf-8");
}

TEST(Releases, AreOrderedByTheirNumbersAndThenByDate) {
    // Parts compare as numbers, so 1.0.9 comes before 1.0.10, though as text it would come after.
    // The pairs with two parts fit a reading digit by digit after the point: 2.45 as 2.4.5, thus
    // before 2.5, and 2.01 as 2.0.1, thus before 2.0.2. The date decides only between equal
    // numbers: 1.10.0 is newer than 1.9.0 despite its earlier date.
    const std::pair<Release, Release> olderAndNewer[] = {
        {{"1.0.9", "1130101"}, {"1.0.10", "1130101"}}, {{"1.0.1", "1130101"}, {"1.0.10", "1130301"}},
        {{"1.9.0", "1130301"}, {"1.10.0", "1130101"}}, {{"9.9", "1130101"}, {"10.0", "1130101"}},
        {{"2.45", "1130101"}, {"2.5", "1130101"}},     {{"2.01", "1130101"}, {"2.0.2", "1130101"}},
        {{"2.0.1", "1130101"}, {"2.0.1", "1130102"}},  {{"2.0.1a", "1130101"}, {"2.0.1b", "1130101"}},
    };
    // Both directions are checked, since a comparison that answered "less" either way round would
    // pass the first line alone.
    for (const auto& [older, newer] : olderAndNewer) {
        EXPECT_LT(CompareReleases(older, newer), 0) << qPrintable(newer.Text());
        EXPECT_GT(CompareReleases(newer, older), 0) << qPrintable(newer.Text());
    }
    EXPECT_EQ(CompareReleases({"2.0.1", "1130101"}, {"2.01", "1130101"}), 0);
}

TEST_F(UpdaterTest, TheTenthPatchFollowsTheNinth) {
    common::WriteVersionFile(ProgramFile("version"), "1.0.9", "1130101");
    Publish({{.name = "QavDesk", .version = "1.0.10"}}, "1.0.10");
    ASSERT_EQ(RunStage(), UpdateOutcome::Installed) << log.toStdString();
    EXPECT_EQ(Installed("QavDesk"), "new");

    // As text "1.0.9" sorts after "1.0.10", so a comparison by text would take this older release
    // for an update and put the old program back.
    Publish({{.name = "QavDesk", .content = "old", .version = "1.0.9"}}, "1.0.9");
    ExpectNothingInstalled("目前版本比最新版本還要新！");
}

TEST_F(UpdaterTest, NeverLosesTheUsersDataOrSettings) {
    Write("home/DB/11302/QAV_WIN.FDB", "invoices");
    const QStringList kept{"DB/QAV_MAIN.FDB", "DB/11302/QAV_WIN.FDB", "QAVSettings.ini", "QAVPath.ini"};
    const auto before = AllFiles();
    // The names and folders are spelled in other cases, and one path takes a detour through Help,
    // yet they mean the files in kept. The last item has a protected name but lies directly in DB,
    // where it is an ordinary file and is installed.
    Publish({{.name = "qav_main.fdb", .installPath = "Help/../db"},
             {.name = "QAV_WIN.FDB", .installPath = "DB/11302"},
             {.name = "QAVSettings.ini"},
             {.name = "QAVPATH.INI"},
             {.name = "QAV_WIN.FDB", .installPath = "DB"}});

    // Items that would overwrite the user's files are passed over and do not make the update fail.
    ASSERT_EQ(RunStage(), UpdateOutcome::Installed) << log.toStdString();

    const auto after = AllFiles();
    for (const QString& name : kept) {
        // Looking up a missing name in a const map gives an empty checksum, so a file that was
        // absent before must still be absent.
        EXPECT_EQ(after[ProgramFile(name)], before[ProgramFile(name)]) << name.toStdString();
    }
    EXPECT_EQ(Installed("DB/QAV_WIN.FDB"), "new");
}

TEST_F(UpdaterTest, ANewCodeDatabaseKeepsTheListsThatItDoesNotBring) {
    const QString codes = ProgramFile("DB/QAV_CODES.FDB");
    // Starts as a copy of the installed database, so both have the same tables and differ only by
    // the rows added below.
    const QString offered = Write("offered.FDB", platform::ReadFile(codes));
    const auto fill = [](const QString& file, const QString& track, const QStringList& months) {
        platform::SqlConnection db(file);
        for (const QString& month : months) {
            db.Execute(
                "INSERT INTO QAVDB1_INVOWORD (INVO_YYMM, INVO_TRACK, INVO_KIND, FORMAT_CD, INVO_TYPE)"
                " VALUES (?, ?, '1', '31', '1')",
                {month, track});
        }
        db.Insert("QAVDB1_HEAD_BANK", {{"BANK_KIND", "1"}, {"HEAD_BANK", track}});
    };
    // The month 11302 is in both databases, 11301 only in the installed one and 11303 only in the
    // offered one. The track, AA or BB, tells afterwards which of them a row came from.
    fill(codes, "AA", {"11301", "11302"});
    fill(offered, "BB", {"11302", "11303"});
    platform::SqlConnection db(codes);
    db.Insert("QAVDB1_CODE", {{"KIND", "OR"}, {"ID", "A01"}, {"SERIAL", 0}, {"DESCRIPTION", "虛構分局"}});
    db.Insert("QAVDB1_HBRANCH_BANK",
              {{"BANK_KIND", "1"}, {"BANK_HSN_CD", "A"}, {"HEAD_BANK", "BB"}, {"BRANCH_BANK", "0001"}});
    // Closed before the file is read, so that the bytes kept for the comparison include the rows
    // just added.
    db.Close();
    const QByteArray before = platform::ReadFile(codes);
    Publish({{.name = "qav_codes.fdb", .content = platform::ReadFile(offered), .installPath = "DB"}});

    ASSERT_EQ(RunStage(), UpdateOutcome::Installed) << log.toStdString();

    db.Open(codes);
    // 11301 is missing from the offer, so the installed row survives. For 11302 the offered BB
    // replaces AA, and 11303 is simply new.
    EXPECT_EQ(db.Texts("SELECT INVO_YYMM || INVO_TRACK FROM QAVDB1_INVOWORD ORDER BY 1"),
              QStringList({"11301AA", "11302BB", "11303BB"}));
    // The offer brings head banks of its own, so the installed AA is gone. It brings no branches
    // and no OR codes, so those below are carried over.
    EXPECT_EQ(db.Texts("SELECT HEAD_BANK FROM QAVDB1_HEAD_BANK"), QStringList{"BB"});
    EXPECT_EQ(db.Texts("SELECT BRANCH_BANK FROM QAVDB1_HBRANCH_BANK"), QStringList{"0001"});
    EXPECT_EQ(db.Texts("SELECT DESCRIPTION FROM QAVDB1_CODE WHERE KIND = 'OR'"), QStringList{"虛構分局"});
    // The backup is named after the version being replaced. Comparing inside EXPECT_TRUE keeps a
    // failure from printing two whole databases.
    EXPECT_TRUE(Installed("DB/QAV_CODES.FDB.1.0.0.bak") == before);
    EXPECT_EQ(QDir(ProgramFile("TMP")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}

TEST_F(UpdaterTest, OneBadItemLeavesEveryFileAsItWas) {
    // By its text link/sub lies in the program folder, but the link leads out of it to tmp.
    QFile::link(Path("tmp"), ProgramFile("link"));
    // A folder with something in it cannot be replaced by a file, which makes the last case fail
    // as late as possible.
    platform::MakeFolder(ProgramFile("folder/inner"));
    // Each text must appear in the log, so an item that fails for another reason than the intended
    // one fails the test as well. The code database is offered with the default content "new",
    // which is no database.
    const std::pair<Offer, QString> cases[] = {
        {{.name = "a", .crc = "00000001"}, "安裝更新檔案失敗：a（檢查碼不符）"},
        {{.name = "Update", .action = "U", .crc = "00000001"}, "安裝更新檔案失敗：UpdateTmp"},
        {{.name = "a", .delivery = Delivery::CutShort}, "連線中斷"},
        {{.name = "a", .url = server.Url("/missing")}, "404"},
        {{.name = "a", .url = "http://127.0.0.1:1/a"}, "安裝更新檔案失敗：a（不接受未加密的下載位址"},
        // The name is to blame, not the folder.
        {{.name = "../x.txt", .installPath = "./Help"}, "（更新項目的名稱「../x.txt」不是單一檔名"},
        {{.name = ""}, "名稱「」不是單一檔名"},
        {{.name = "a", .installPath = R"(..\home2)"}, "不在程式資料夾內"},
        {{.name = "a", .installPath = Path("tmp")}, "不在程式資料夾內"},
        {{.name = "a", .installPath = R"(C:\Qav)"}, "不在程式資料夾內"},
        {{.name = "a", .installPath = "link/sub"}, "不在程式資料夾內"},
        {{.name = "a", .installPath = "CSIDL_PROGRAM_FILES"}, "不在程式資料夾內"},
        {{.name = "QAV_CODES.FDB", .installPath = "DB"}, "安裝更新檔案失敗：QAV_CODES.FDB"},
        // Fails only after the files before it have been put in place.
        {{.name = "folder"}, "無法置換檔案"},
    };
    for (const auto& [offer, logged] : cases) {
        // Two good items come before the bad one, a replacement and an addition, so there is
        // something to undo or hold back.
        Publish({{.name = "QavDesk"}, {.name = "added"}, offer});
        ExpectNothingInstalled(logged);
    }
}

TEST_F(UpdaterTest, SaysWhyAnAnswerLeadsToNoUpdate) {
    // The installed version stays at 1.0.0 throughout: 0.9 is behind it, while 2.0 is answered
    // with the advice to download and install the program afresh.
    const std::pair<support::WebReply, QString> cases[] = {
        {{.status = 500}, "下載 Config 資料失敗！500"},
        {{}, "請確認網路連線狀態"},
        {{.body = "<result_id=-1><result_data=維護中 ><date_time=1>"}, "\n維護中\n"},
        {{.body = "<html/>"}, "(Format ERROR)"},
        {{.body = "<TAX><Code>1</Code></TAX>"}, "(Format ERROR)"},
        {{.body = "<TAX><Version>0.9</Version></TAX>"}, "目前版本比最新版本還要新！"},
        {{.body = "<TAX><Version>2.0</Version></TAX>"}, "此版程式需重新下載安裝！"},
    };
    for (const auto& [reply, logged] : cases) {
        Serve(kListPath, reply);
        ExpectNothingInstalled(logged);
    }
    // Removed before ExpectNothingInstalled takes its checksums, so the missing file does not
    // count as a change. The run then asks a question, and the answer No must end it.
    platform::RemoveFile(ProgramFile("version"));
    prompter.Answer(platform::Button::No);
    ExpectNothingInstalled("版本訊息來源異常");
}

TEST_F(UpdaterTest, NeverGoesRoundTheProxyOfItsSettingsFile) {
    Publish({{.name = "QavDesk"}});
    const QString folder = platform::GetCommonDocumentsFolder() + "/ivra/wyb";
    platform::MakeFolder(folder);
    // The port " 1" is accepted despite its space, and the connection to it fails. "80x" is
    // refused as a number.
    const std::pair<QByteArray, QString> cases[] = {{" 1", "下載 Config 資料失敗"},
                                                    {"80x", "不是有效的號碼"}};
    for (const auto& [port, logged] : cases) {
        platform::WriteFile(folder + "/SetProxy.ini",
                            "[ProxyDeta]\r\nProxyIP=127.0.0.1\r\nProxyPort=" + port);
        ExpectNothingInstalled(logged);
    }
    // The server could be reached directly, so an empty list of requests shows that a useless
    // proxy is not bypassed.
    EXPECT_TRUE(server.Requests().isEmpty());
}

TEST_F(UpdaterTest, ALibraryThatDoesNotRegisterIsNoSuccess) {
    Publish({{.name = "card.so", .action = "R"}});
    EXPECT_EQ(RunStage(), UpdateOutcome::Failed);
    EXPECT_TRUE(log.endsWith("有檔案註冊失敗！\n"));
    // The file stays in place although the outcome is Failed: a registration that goes wrong does
    // not undo the installation.
    EXPECT_EQ(Installed("card.so"), "new");
}

TEST_F(UpdaterTest, TheSecondStageInstallsOnlyTheUpdaterOfTheList) {
    // An offer for the updater itself, marked U, splits the update. The first stage installs
    // neither item and hands over, leaving the stored list for the second stage.
    Publish({{.name = "Update", .action = "U"}, {.name = "QavDesk"}});
    ASSERT_EQ(RunStage(), UpdateOutcome::HandOver);
    EXPECT_EQ(Installed("QavDesk") + Installed("Update"), "oldold");
    EXPECT_TRUE(Installed("config.xml").contains("<Action>X</Action>"));

    // These bytes do not match the checksum in the stored list, so the second stage must refuse
    // them and leave both the updater and the version alone.
    Write("home/UpdateTmp", "stale");
    EXPECT_EQ(RunStage(true), UpdateOutcome::Failed);
    EXPECT_EQ(Installed("Update"), "old");
    EXPECT_EQ(InstalledVersion(), "1.0.0 1130101");
}

TEST_F(UpdaterTest, TheNextRunUndoesACommitThatWasCutOff) {
    const auto before = AllFiles();
    // As a power cut leaves it: two of three files are in place.
    Write("home/QavDesk", "new");
    Write("home/added", "new");
    // The number is the position in the journal. QavDesk, at 0, has its old content saved.
    // "added", at 1, did not exist, so nothing is saved and undoing means removing it. The version
    // file, at 2, still has its .new file waiting and is not yet replaced.
    Write("home/UpdateWork/0.old", "old");
    Write("home/UpdateWork/2.new", "new");
    Write("home/UpdateWork/2.old", Installed("version"));
    Write("home/UpdateWork/journal.json", R"([{"name": "QavDesk", "existed": true},
        {"name": "added", "existed": false}, {"name": "version", "existed": true}])");

    // No list is published, so the run has nothing of its own to install and the comparison shows
    // the undoing alone. The work files must be gone as well.
    EXPECT_EQ(RunStage(), UpdateOutcome::NotBegun);
    EXPECT_EQ(AllFiles(), before);
}

TEST_F(UpdaterTest, ExpandsOnlyALeadingKnownMacro) {
    EXPECT_EQ(ExpandCsidlPath("CSIDL_PROFILE/a"), QDir::homePath() + "/a");
    EXPECT_EQ(GetSpecialFolder(38), QDir::cleanPath(Path("")));
    // A known macro without a folder gives an empty path. Text that is no leading known macro
    // comes back unchanged, as the loop checks for a macro further in, one in lower case and an
    // unknown one.
    EXPECT_EQ(ExpandCsidlPath("CSIDL_DRIVES/a"), "");
    for (const char* path : {"a/CSIDL_PROFILE/", "csidl_profile/", "CSIDL_NONE/"}) {
        EXPECT_EQ(ExpandCsidlPath(path), path);
    }
}

}  // namespace
}  // namespace launch
