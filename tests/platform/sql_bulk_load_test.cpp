/*
 * Checks that rows loaded in bulk end up like the same rows sent through INSERT, and that a load
 * clears away its helper files and tables. The fixture makes a fresh database with two tables of
 * equal shape. Rows from RowOf() go through Part::Add() into a part, Store() brings the part into
 * LOADED, and the tables are compared or counted after the transaction has been committed.
 */
#include "platform/sql_bulk_load.h"

#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <unistd.h>

#include "platform/firebird/environment.h"
#include "platform/sql_error.h"
#include "support/printers.h"

namespace platform {
namespace {

const QStringList kColumns{"BAN", "NUM", "NAME", "MARK", "AMT", "QTY", "SOLD_ON"};

class SqlBulkLoadTest : public testing::Test {
protected:
    SqlBulkLoadTest() {
        SqlConnection::CreateDatabase(path);
        db.Open(path);
        for (const char* table : {"LOADED", "INSERTED"}) {
            db.Execute(
                QString("CREATE TABLE %1 (BAN VARCHAR(8) NOT NULL, NUM INTEGER NOT NULL, NAME VARCHAR(4),"
                        " MARK CHAR(1), AMT NUMERIC(18,0), QTY DOUBLE PRECISION, SOLD_ON DATE,"
                        " PRIMARY KEY (NUM, BAN))")
                    .arg(table));
        }
    }

    SqlRows Rows(const QString& table) { return db.Query("SELECT * FROM " + table + " ORDER BY NUM, BAN"); }
    bool LeftParts() {
        // File names begin with the process number, and the pattern takes those of this process,
        // so a load that runs in another process at the same time does not count as a leftover.
        const QStringList files =
            QDir(firebird::BulkLoadFolder()).entryList({QString("%1.*").arg(::getpid())});
        return !files.isEmpty() ||
               db.Exists("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING WITH 'QAV_LOAD_'");
    }

    QTemporaryDir folder;
    QString path = folder.filePath("bulk.FDB");
    // Declared last and so destroyed first: the connection is gone before the folder that holds
    // its database is removed.
    SqlConnection db;
};

/// Made-up values of every kind: NULLs in some columns, texts beyond ASCII and with blanks, a column of
/// NULLs.
std::vector<SqlValue> RowOf(int number) {
    // Row 1 gets the text whose first character takes two UTF-16 units, row 2 gets "abcd", which
    // fills VARCHAR(4), and row 3 gets NULL since 3 % 3 is 0. BAN repeats after seven rows, so NUM
    // is what keeps the keys apart.
    const QString names[] = {"", "𠀀營 ", "abcd", " a", "營"};
    return {QString::number(number % 7),
            number,
            number % 3 == 0 ? SqlValue() : SqlValue(names[number % std::size(names)]),
            number % 2 == 0 ? SqlValue("N") : SqlValue(QString()),
            number % 4 == 0 ? SqlValue() : SqlValue(999'999'999'999'999'999 - number),
            1.25 * number,
            SqlValue()};
}

TEST_F(SqlBulkLoadTest, StoresEveryPartAsInsertsWouldAndLeavesNothingBehind) {
    constexpr int kRows = 25'000 + 3;  // two parts
    const QString insert = "INSERT INTO INSERTED (" + kColumns.join(", ") + ") VALUES (" +
                           SqlPlaceholders(kColumns.size()) + ")";
    {
        SqlBulkLoad load(db, "LOADED", kColumns);
        SqlTransaction transaction(db);
        SqlBulkLoad::Part part = load.NewPart();
        for (int number = 1; number <= kRows; ++number) {
            if (part.IsFull()) {
                // A full part must refuse the row without keeping it: the same row goes into the
                // next part, and a copy in both would break the primary key.
                ASSERT_FALSE(part.Add(RowOf(number)));
                load.Store(part);
                part = load.NewPart();
            }
            ASSERT_TRUE(part.Add(RowOf(number)));
            db.Execute(insert, RowOf(number));
        }
        load.Store(part);
        transaction.Commit();
    }
    EXPECT_EQ(Rows("LOADED"), Rows("INSERTED"));
    EXPECT_FALSE(LeftParts());
}

TEST_F(SqlBulkLoadTest, RefusesWhatAnInsertWouldConvertOrRefuseAndTakesNothingOfIt) {
    SqlBulkLoad load(db, "LOADED", kColumns);
    SqlBulkLoad::Part part = load.NewPart();
    // Changes one value in a row that is accepted otherwise, so a refusal can come from that value
    // alone.
    const auto with = [](size_t column, SqlValue value) {
        std::vector<SqlValue> row = RowOf(1);
        row[column] = std::move(value);
        return row;
    };
    EXPECT_FALSE(part.Add(with(2, "一二三四五")));
    // The eight digits would fit VARCHAR(8) as text; the number is refused for its kind, like the
    // text for NUM, the integer for QTY and the text for SOLD_ON.
    EXPECT_FALSE(part.Add(with(0, 12345675)));
    EXPECT_FALSE(part.Add(with(1, "1")));
    EXPECT_FALSE(part.Add(with(5, 1)));
    EXPECT_FALSE(part.Add(with(6, "2024-03-10")));
    EXPECT_FALSE(part.Add(std::vector<SqlValue>(kColumns.size() - 1)));
    EXPECT_TRUE(part.Add(RowOf(2)));
    SqlTransaction transaction(db);
    load.Store(part);
    transaction.Commit();
    EXPECT_EQ(Rows("LOADED").size(), 1);
}

TEST_F(SqlBulkLoadTest, APartThatTheEngineRefusesStoresNothingAndThrows) {
    db.Execute("INSERT INTO LOADED (BAN, NUM) VALUES ('2', 2)");
    SqlBulkLoad load(db, "LOADED", kColumns);
    SqlTransaction transaction(db);
    SqlBulkLoad::Part part = load.NewPart();
    ASSERT_TRUE(part.Add(RowOf(1)));
    // This row has BAN 2 and NUM 2, the key already in the table. Row 1 clashes with nothing but
    // must not stay either, hence the single row after the commit.
    ASSERT_TRUE(part.Add(RowOf(2)));
    EXPECT_THROW(load.Store(part), DuplicateKey);
    transaction.Commit();
    EXPECT_EQ(Rows("LOADED").size(), 1);
}

TEST_F(SqlBulkLoadTest, TheNextLoadDropsThePartsOfAProgramThatEnded) {
    constexpr char kEnded[] = "999999999";  // beyond any process number
    const QString file = firebird::BulkLoadFolder() + "/" + kEnded + ".dat";
    db.Execute(QString("CREATE TABLE QAV_LOAD_%1 EXTERNAL FILE '%2' (V0 BIGINT)").arg(kEnded, file));
    QFile(file).open(QIODevice::WriteOnly);
    { const SqlBulkLoad load(db, "LOADED", kColumns); }
    EXPECT_FALSE(LeftParts());
    EXPECT_FALSE(QFile::exists(file));
}

}  // namespace
}  // namespace platform
