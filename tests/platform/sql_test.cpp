/*
 * Checks the database connection against a real engine: values, errors, row counts, transactions,
 * streams, schema queries and sharing with other connections and tools. The fixture creates a
 * database file with one table T and opens it, Add() puts in short rows, and Numbers() reads back
 * which of them are there. Some tests open a second connection to the same file to see what has
 * been committed. WaitForTheUser() runs the event loop in the middle of a test, which is where a
 * connection may end its reading transaction but not one that is still in use.
 */
#include "platform/sql.h"

#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>

#include <gmock/gmock.h>

#include "support/printers.h"
#include "support/tools.h"

namespace platform {
namespace {

class SqlTest : public testing::Test {
protected:
    SqlTest() {
        SqlConnection::CreateDatabase(path);
        db.Open(path);
        db.Execute(
            "CREATE TABLE T (BAN VARCHAR(8) NOT NULL, NUM INTEGER NOT NULL, NAME VARCHAR(4), MARK CHAR(1),"
            " AMT NUMERIC(18,0), QTY DOUBLE PRECISION, PRIMARY KEY (NUM, BAN))");
    }

    // BAN is the same for every row added here, so adding a number twice breaks the primary key
    // (NUM, BAN). The nullable columns stay NULL.
    void Add(int number) { db.Insert("T", {{"BAN", "1"}, {"NUM", number}}); }
    QStringList Numbers() { return db.Texts("SELECT NUM FROM T ORDER BY NUM"); }

    QTemporaryDir folder;
    // The Chinese characters and the blank put the handing over of the path to the test in each
    // test that uses this fixture.
    QString path = folder.filePath("資料 庫.FDB");
    SqlConnection db;
};

TEST_F(SqlTest, ValuesComeBackAsTheyWentIn) {
    // The quote and the comment sign in BAN would end the literal if values were pasted into the
    // statement. NAME has a character of two UTF-16 units and a blank at its end that must not be
    // trimmed.
    const SqlRow full{
        {"BAN", "a';--"}, {"NUM", -1}, {"NAME", "𠀀營 "}, {"MARK", "N"}, {"AMT", 999'999'999'999'999'999},
        {"QTY", 1.25}};
    db.Insert("T", full);
    EXPECT_EQ(db.Find("T", full.Select({"BAN", "NUM"})), full);

    // A null QString is stored as an empty text and not as NULL, a text of digits is accepted for
    // an INTEGER column, and a blank text for AMT becomes NULL. NULL then reads as 0 through
    // Int().
    db.Insert("T", {{"BAN", QString()}, {"NUM", "2"}, {"NAME", std::nullopt}, {"AMT", " "}});
    // A condition with no value has to match NULL, which "= NULL" in SQL never does. The full row
    // has a NAME, so this finds the sparse one.
    const SqlRow sparse = db.Find("T", {{"NAME", std::nullopt}}).value();
    EXPECT_FALSE(sparse.IsNull("BAN"));
    EXPECT_TRUE(sparse.IsNull("AMT"));
    EXPECT_EQ(sparse.Int("AMT"), 0);
    EXPECT_EQ(sparse.Text("NUM"), "2");
    // A column name that the row does not have throws, so a misspelt name cannot pass for an empty
    // value.
    EXPECT_THROW(sparse.Text("NUN"), Error);
}

TEST_F(SqlTest, RefusesWhatItCannotStoreWhole) {
    Add(1);
    EXPECT_THROW(Add(1), DuplicateKey);
    EXPECT_THROW(db.Insert("T", {{"BAN", "1"}, {"NUM", 2}, {"NAME", "一二三四五"}}), SqlError);
    // 2^40 is 1099511627776, beyond the 2147483647 that an INTEGER column holds.
    EXPECT_THROW(db.Insert("T", {{"BAN", "1"}, {"NUM", 1LL << 40}}), SqlError);
    EXPECT_THROW(db.Insert("T; --", {{"BAN", "1"}}), SqlError);
    // Without a condition this would empty the table, so an empty set of conditions is an error.
    EXPECT_THROW(db.Delete("T", {}), SqlError);
    EXPECT_THROW(db.Execute("DELETE FROM T WHERE NUM = ?"), SqlError);
    EXPECT_THROW(SqlConnection::CreateDatabase(path), SqlError);
    // The next line still reads from the first database, so an Open() that fails must leave the
    // connection as it was.
    EXPECT_THROW(db.Open(folder.filePath("missing.FDB")), SqlError);
    EXPECT_EQ(Numbers(), QStringList{"1"});
}

TEST_F(SqlTest, SearchingForATextLongerThanTheColumnFindsNothing) {
    Add(1);
    // The search value has ten characters and the column eight. Storing such a text is an error,
    // but searching for it has a plain answer: no row.
    EXPECT_FALSE(db.Exists("SELECT 1 FROM T WHERE BAN = ?", {"1234567890"}));
    EXPECT_FALSE(db.Exists("SELECT 1 FROM T WHERE MARK = ?", {"一二三"}));
}

TEST_F(SqlTest, CountsTheRowsItChanges) {
    Add(1);
    // The key (1, 1) exists, so this changes that row; the next call finds no (2, 1) and adds a
    // row. The sum is 5 + 7 = 12.
    db.Upsert("T", {{"BAN", "1"}, {"NUM", 1}, {"AMT", 5}});
    db.Upsert("T", {{"BAN", "1"}, {"NUM", 2}, {"AMT", 7}});
    EXPECT_EQ(db.Scalar("SELECT SUM(AMT) FROM T").Int(), 12);
    EXPECT_EQ(db.Update("T", {{"AMT", 1}, {"NAME", "x"}}, {{"BAN", "1"}}), 2);
    EXPECT_EQ(db.Delete("T", {{"BAN", "1"}, {"NUM", 2}}), 1);
    EXPECT_EQ(db.Delete("T", {{"BAN", "2"}}), 0);
}

TEST_F(SqlTest, NestedTransactionsUndoOnlyTheirOwnWork) {
    {
        SqlTransaction outer(db);
        Add(1);
        {
            const SqlTransaction abandoned(db);
            Add(2);
        }
        SqlTransaction inner(db);
        Add(3);
        // The refused statement must not spoil the transaction around it: row 3, added just
        // before, is still committed.
        EXPECT_THROW(Add(3), DuplicateKey);
        inner.Commit();
        // A second connection sees nothing yet, because the commit of an inner transaction takes
        // effect with that of the outermost.
        EXPECT_FALSE(SqlConnection(path).Exists("SELECT 1 FROM T"));
        outer.Commit();
    }
    {
        const SqlTransaction abandoned(db);
        // The reverse case: the inner transaction commits, but the outer one is abandoned and
        // takes row 4 with it.
        SqlTransaction inner(db);
        Add(4);
        inner.Commit();
    }
    EXPECT_EQ(Numbers(), (QStringList{"1", "3"}));
}

TEST_F(SqlTest, AStreamMayUseTheConnectionAndBeLeftEarly) {
    Add(1);
    Add(2);
    const QString all = "SELECT NUM FROM T";
    db.ForEach(all, {}, [&](const SqlRow& row) {
        // Runs a query and an update while the stream is still open. Both rows get AMT = 2, the
        // number of rows, which makes the sum of 4 below; the row itself, with its NUM, serves as
        // the condition.
        db.Update("T", {{"AMT", std::ssize(db.Query(all))}}, row);
    });
    // The exception leaves the stream after the first row. The queries that follow show that the
    // connection can still be used.
    EXPECT_THROW(db.ForEach(all, {}, [](const SqlRow&) { throw Error("stop"); }), Error);
    EXPECT_EQ(db.Query(all).size(), 2U);
    EXPECT_EQ(db.Scalar("SELECT SUM(AMT) FROM T").Int(), 4);
}

/// As a dialog that opens and closes does: the event loop waits, and the reading transaction ends.
void WaitForTheUser() {
    QEventLoop window;
    QTimer::singleShot(1, &window, &QEventLoop::quit);
    window.exec();
}

TEST_F(SqlTest, AProgramThatWaitsForTheUserKeepsNoOtherFromCollectingDeletedRows) {
    for (int number = 1; number <= 3; ++number) {
        Add(number);
    }
    SqlConnection waiting(path);
    EXPECT_EQ(waiting.Scalar("SELECT COUNT(*) FROM T").Int(), 3);
    WaitForTheUser();

    db.Execute("DELETE FROM T");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM T").Int(), 0);
    // That reading collected the deleted rows, which a transaction open since before the delete would keep.
    EXPECT_EQ(db.Scalar("SELECT S.MON$RECORD_EXPUNGES FROM MON$ATTACHMENTS A JOIN MON$RECORD_STATS S"
                        " ON S.MON$STAT_ID = A.MON$STAT_ID WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION")
                  .Int(),
              3);
    // After the wait this connection must read in a new transaction: with the old view of the data
    // it would still count 3.
    EXPECT_EQ(waiting.Scalar("SELECT COUNT(*) FROM T").Int(), 0);
}

TEST_F(SqlTest, ARowByRowReadingAndATransactionGoOnWholeAcrossAWait) {
    constexpr int kRows = 300;
    {
        SqlTransaction adding(db);
        for (int number = 1; number <= kRows; ++number) {
            Add(number);
        }
        adding.Commit();
    }
    QStringList read;
    db.ForEach("SELECT NUM FROM T ORDER BY NUM", {}, [&](const SqlRow& row) {
        read << row.Text("NUM");
        // True at rows 1, 101 and 201, so the stream has to survive three waits and go on with the
        // next row after each.
        if (read.size() % 100 == 1) {
            WaitForTheUser();
        }
    });
    EXPECT_EQ(read, Numbers());
    EXPECT_EQ(read.size(), kRows);

    {
        const SqlTransaction abandoned(db);
        // The work before the wait and the row added after it belong to one transaction, so
        // abandoning it has to undo both.
        db.Execute("DELETE FROM T WHERE NUM <= 10");
        WaitForTheUser();
        Add(kRows + 1);
    }
    EXPECT_EQ(Numbers(), read) << "A wait committed a part of a transaction";
}

TEST_F(SqlTest, DescribesTablesAndSeesSchemaChanges) {
    Add(1);
    EXPECT_FALSE(db.First("SELECT * FROM T").value().Has("LATE"));
    // The same SELECT text runs before and after this change, so the second run must not answer
    // with the columns known from the first.
    db.Execute("ALTER TABLE T ADD LATE VARCHAR(60)");
    EXPECT_TRUE(db.First("SELECT * FROM T").value().Has("LATE"));

    using Type = SqlColumn::Type;
    using testing::FieldsAre;
    // The fields are name, type, size and whether NOT NULL applies. An INTEGER reports 9,
    // NUMERIC(18,0) counts as an integer of 18, and DOUBLE PRECISION has size 0.
    EXPECT_THAT(db.Columns("T"), testing::ElementsAre(FieldsAre("BAN", Type::Text, 8, true),
                                                      FieldsAre("NUM", Type::Integer, 9, true), testing::_,
                                                      testing::_, FieldsAre("AMT", Type::Integer, 18, false),
                                                      FieldsAre("QTY", Type::Real, 0, false),
                                                      FieldsAre("LATE", Type::Text, 60, false)));
    // The columns come in the order of the key, not in that of the table, where BAN stands first.
    EXPECT_EQ(db.PrimaryKey("T"), (QStringList{"NUM", "BAN"}));
    EXPECT_TRUE(db.Columns("U").empty());

    // Read for all tables at once, each keeps its own columns and key, and the engine's tables are left out.
    db.Execute("CREATE TABLE V (ID INTEGER NOT NULL, CONSTRAINT PK_V PRIMARY KEY (ID))");
    const std::map<QString, std::vector<SqlColumn>> columns = db.ColumnsOfAllTables();
    EXPECT_THAT(columns, testing::ElementsAre(testing::Key("T"), testing::Key("V")));
    EXPECT_EQ(columns.at("T").size(), db.Columns("T").size());
    EXPECT_THAT(columns.at("V"), testing::ElementsAre(FieldsAre("ID", Type::Integer, 9, true)));
    const std::map<QString, SqlKey> keys = db.KeysOfAllTables();
    EXPECT_THAT(keys, testing::ElementsAre(testing::Key("T"), testing::Key("V")));
    EXPECT_EQ(keys.at("T").columns, db.PrimaryKey("T"));
    EXPECT_EQ(keys.at("V").name, "PK_V");
    EXPECT_EQ(keys.at("V").columns, QStringList{"ID"});
    EXPECT_EQ(db.KeyOf("U").name, "");
}

TEST_F(SqlTest, TheEngineLeavesTerminationToTheSystem) {
    Add(1);
    // With a null pointer for the new action, sigaction() just reports the current one. The engine
    // has already worked for Add(), so a handler set by it would show here.
    struct sigaction action {};
    ::sigaction(SIGTERM, nullptr, &action);
    EXPECT_EQ(action.sa_handler, SIG_DFL);
}

TEST(SqlSweeping, TheEngineNeverSweepsADatabaseByItselfAlsoOneMadeElsewhere) {
    const QTemporaryDir folder;
    const QString made = folder.filePath("made.FDB");
    SqlConnection::CreateDatabase(made);
    const QString elsewhere = folder.filePath("elsewhere.FDB");  // as an earlier version made it
    const support::ToolResult isql = support::RunEngineTool(
        "isql-fb", {"-q"}, ("CREATE DATABASE '" + support::ServedName(elsewhere) + "';").toUtf8());
    ASSERT_EQ(isql.exitCode, 0) << isql.errors.toStdString();
    // The second file never went through CreateDatabase(), so for that one the opening itself must
    // see to the interval of 0.
    for (const QString& path : {made, elsewhere}) {
        SqlConnection db(path);
        EXPECT_EQ(db.Scalar("SELECT MON$SWEEP_INTERVAL FROM MON$DATABASE").Int(), 0) << path.toStdString();
    }
}

TEST_F(SqlTest, TheEnginesOwnToolSharesTheOpenDatabase) {
    Add(1);
    QProcess isql;
    isql.setProcessEnvironment(support::EngineToolEnvironment());
    isql.start("isql-fb", {"-q", "-b", support::ServedName(path)});
    isql.write("INSERT INTO T (BAN, NUM) SELECT BAN, NUM + 1 FROM T; COMMIT;\n");
    // The end of its input is what makes isql finish; without it waitForFinished() would run into
    // its timeout.
    isql.closeWriteChannel();
    ASSERT_TRUE(isql.waitForFinished());
    EXPECT_EQ(isql.readAllStandardError().toStdString(), "");
    EXPECT_EQ(Numbers(), (QStringList{"1", "2"}));
}

}  // namespace
}  // namespace platform
