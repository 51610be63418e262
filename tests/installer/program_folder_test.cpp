/*
 * Installs a program folder from a private copy of the data folder and checks the databases,
 * permissions, settings and menu entries that result. The fixture has already installed once when
 * a test body starts, so a test that calls Install again exercises a repeated installation.
 * Between two installations a test changes either the data copy, through Write or AddRows, or the
 * installed databases and settings. The menu test starts the installer as a separate process
 * instead of calling InstallProgramFolder.
 */
#include "installer/program_folder.h"

#include <QDir>
#include <QFileInfo>
#include <filesystem>

#include "common/settings_files.h"
#include "common/version_file.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "platform/sql.h"
#include "support/sandbox.h"
#include "support/tools.h"

namespace installer {
namespace {

class ProgramFolderTest : public testing::Test, protected support::Sandbox {
protected:
    ProgramFolderTest() {
        // Tests append to the tables or replace them, so they work on a copy and leave the source
        // data as it was.
        std::filesystem::copy(QAV_DATA_FOLDER, Path("data").toStdString(),
                              std::filesystem::copy_options::recursive);
        // This page must exist before the installation, because a later test looks for it in the
        // Help folder.
        Write("data/help/HELP_Test.html", "說明");
        Install();
    }

    void Install() const { InstallProgramFolder(Path("data"), Home()); }
    void AddRows(const QString& file, const char* rows) const {
        platform::AppendToFile(Path("data/tables/" + file), rows);
    }

    // The initializer runs after the Sandbox base is built and before the constructor body, so it
    // may use Home() but the database does not exist yet.
    QString codesFile = Home() + "/DB/QAV_CODES.FDB";
};

TEST_F(ProgramFolderTest, MakesAFolderThatTheProgramsAndTheEnginesOwnToolCanRead) {
    EXPECT_EQ(platform::ListFiles(Home() + "/DB", "*"),
              (QStringList{"QAV_CODES.FDB", "QAV_MAIN.FDB", "QAV_WIN.FDB"}));
    // Hidden files are listed too, since a leftover whose name starts with a dot would otherwise
    // go unseen.
    EXPECT_EQ(QDir(Home() + "/DB").entryList({"*.new*"}, QDir::Files | QDir::Hidden), QStringList())
        << "Beside the databases lies what they were while they were being made";
    EXPECT_TRUE(platform::FileExists(Home() + "/Help/HELP_Test.html"));
    QString version;
    QString date;
    EXPECT_TRUE(common::ReadVersionFile(Home() + "/version", version, date));
    EXPECT_FALSE(version.isEmpty());
    EXPECT_EQ(date.size(), 7);

    // With headings off the output is just the two counts in the order of the selects, and
    // simplified() joins them with one space into "165 34". The -b switch makes the tool stop at
    // the first SQL error.
    const support::ToolResult isql =
        support::RunEngineTool("isql-fb", {"-q", "-b", support::ServedName(codesFile)},
                               "SET HEADING OFF; SELECT COUNT(*) FROM QAVDB1_AUC_CODE;"
                               " SELECT COUNT(*) FROM QAVDB1_ERROR;\n");
    EXPECT_EQ(isql.output.simplified(), "165 34") << isql.errors.constData();
}

TEST_F(ProgramFolderTest, KeepsTheDatabasesForTheirUserAlone) {
    const QFile::Permissions groupOrOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                             QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const QString folder = Home() + "/DB";
    for (const QString& name : platform::ListFiles(folder, "*")) {
        // The result is nonzero as soon as one of the six bits is set; the owner's own bits are
        // left out of the mask.
        EXPECT_FALSE(QFileInfo(folder + '/' + name).permissions() & groupOrOthers) << name.toStdString();
    }
    // A folder that an earlier installation left open to others is closed.
    QFile::setPermissions(folder, QFileInfo(folder).permissions() | QFile::ReadGroup | QFile::ExeGroup);
    Install();
    EXPECT_FALSE(QFileInfo(folder).permissions() & groupOrOthers);
}

TEST_F(ProgramFolderTest, InstallingAgainAddsMissingRowsAndReplacesNothingOfTheUsers) {
    // Both connections stay open during the second installation, which therefore has to work while
    // the databases are in use.
    platform::SqlConnection codes(codesFile);
    platform::SqlConnection main(Home() + "/DB/QAV_MAIN.FDB");
    main.Insert("QAVDB1_APPLYER", {{"BAN", "12345675"}});
    codes.Execute("UPDATE QAVDB1_CODE SET REFERENCE = '7' WHERE KIND = 'M5' AND ID = '7'");
    // The deleted row is the one that must come back: with it the kind PI again counts 11 rows
    // below, while the changed REFERENCE of M5 has to stay '7'.
    codes.Execute("DELETE FROM QAVDB1_CODE WHERE KIND = 'PI' AND SERIAL = 11");
    common::SetCurrBan("12345675");
    platform::WriteSetting("Hosts", "Filing", "filing.example");
    // The appended line has to turn up as a code of kind OR with ID A12.
    AddRows("tax_offices.txt", "A12|虛構分局\r\n");

    Install();

    EXPECT_TRUE(main.Exists("SELECT 1 FROM QAVDB1_APPLYER"));
    EXPECT_EQ(codes.Texts("SELECT REFERENCE FROM QAVDB1_CODE WHERE KIND = 'M5' AND ID = '7'"),
              QStringList{"7"});
    EXPECT_EQ(codes.Scalar("SELECT COUNT(*) FROM QAVDB1_CODE WHERE KIND = 'PI'").Int(), 11);
    EXPECT_TRUE(codes.Find("QAVDB1_CODE", {{"KIND", "OR"}, {"ID", "A12"}, {"DESCRIPTION", "虛構分局"}}));
    EXPECT_EQ(common::GetCurrBan(), "12345675");
    EXPECT_EQ(platform::Setting("Hosts", "Filing"), "filing.example");
}

TEST_F(ProgramFolderTest, TheMenuStartsTheProgramsOfTheLatestInstallationOfThisUser) {
    const auto install = [this](const QString& folder, const QStringList& environment = {}) {
        // The env tool takes NAME=value arguments before the command, so the environment list has
        // to come first.
        return support::RunTool("env", environment + QStringList{QAV_INSTALL_PROGRAM, Path("data"), folder});
    };
    const auto holds = [](const QString& piece) { return testing::HasSubstr(piece.toStdString()); };
    const auto entry = [this](const char* name) {
        return platform::ReadFile(Path("share/applications/") + name).toStdString();
    };
    ASSERT_EQ(install(Home()).exitCode, 0);
    // The line breaks on both sides pin the whole line, so quotes around a path that needs none
    // would fail here.
    EXPECT_THAT(entry("qav-desk.desktop"), holds("\nExec=" + Home() + "/QavDesk\n"));
    EXPECT_THAT(entry("qav-audit.desktop"), holds("\nExec=" + Home() + "/QavAuditWindow\n"));
    EXPECT_THAT(entry("qav-annex.desktop"), holds("\nExec=" + Home() + "/QavAnnex\n"));

    const QString other = Path("另一 資料夾");
    ASSERT_EQ(install(other).exitCode, 0);
    // This folder name contains a space, so the command in Exec must be quoted, while Path takes
    // the rest of its line as it is and stays unquoted.
    EXPECT_THAT(entry("qav-desk.desktop"), holds("\nExec=\"" + other + "/QavDesk\"\n"));
    EXPECT_THAT(entry("qav-desk.desktop"), holds("\nPath=" + other + "\n"));

    // With DESTDIR set, the entry must go on naming the folder of the installation before.
    const support::ToolResult staged = install(Path("staged"), {"DESTDIR=" + Path("staged")});
    ASSERT_EQ(staged.exitCode, 0) << staged.errors.constData();
    EXPECT_THAT(entry("qav-desk.desktop"), holds(other)) << "a staged installation is no user's";
}

TEST_F(ProgramFolderTest, AFaultyRowIsNamedAndNoRowIsAdded) {
    Write("data/tables/banks.txt", "BANK_KIND|HEAD_BANK|HEAD_BANKNM\nB|999|虛構銀行\nB|9999|代號太長\n");
    EXPECT_THAT([this] { Install(); },
                testing::ThrowsMessage<platform::Error>(testing::StartsWith("banks.txt, line 3")));
    EXPECT_FALSE(platform::SqlConnection(codesFile).Exists("SELECT 1 FROM QAVDB1_HEAD_BANK"));
}

}  // namespace
}  // namespace installer
