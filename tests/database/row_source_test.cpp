/*
 * Checks RowSource, an ordered and filtered list over one table with a current row, on a small
 * database made for each test. A save goes in two steps, Insert or UpdateCurrent and then
 * AfterSave, which puts the index on the saved row; a delete pairs DeleteCurrent with AfterDelete.
 * The tests look at where the index lands, which rows can be reached, and what happens when a row
 * is gone or has no key.
 */
#include "database/row_source.h"

#include "support/sandbox.h"

namespace database {
namespace {

using platform::SqlRow;

class RowSourceTest : public testing::Test {
protected:
    RowSourceTest() {
        platform::SqlConnection::CreateDatabase(sandbox.Path("rows.fdb"));
        db.Open(sandbox.Path("rows.fdb"));
        db.Execute(
            "CREATE TABLE ITEMS (BAN VARCHAR(8) NOT NULL, NUM BIGINT NOT NULL, DAY_NO BIGINT, NOTE "
            "VARCHAR(9), "
            "PRIMARY KEY (BAN, NUM))");
    }

    // DAY_NO is twice NUM, so the order by day equals that by number, and the odd days stay free
    // for a row to be moved between two others.
    void Fill(const QString& ban, int count) {
        platform::SqlTransaction transaction(db);
        for (int i = 0; i < count; ++i) {
            db.Insert("ITEMS",
                      {{"BAN", ban}, {"NUM", i}, {"DAY_NO", i * 2}, {"NOTE", i % 2 ? "odd" : "even"}});
        }
        transaction.Commit();
    }

    RowSource Open() { return {db, {.table = "ITEMS", .fixed = {{"BAN", "A"}}, .order = {"DAY_NO"}}}; }

    // Copies the current row, changes one column and saves it in the two steps needed. The false
    // says that the row is not a new one.
    static void Update(RowSource& rows, const QString& column, const platform::SqlValue& value) {
        SqlRow row = rows.Current();
        row.Set(column, value);
        rows.UpdateCurrent(row);
        rows.AfterSave(row, false);
    }

    // Declared before the connection and so destroyed after it, when the database file is no
    // longer open.
    support::Sandbox sandbox;
    platform::SqlConnection db;
};

TEST_F(RowSourceTest, PagesOfALongListFitTogetherAndASavedRowIsFoundWhereverItLands) {
    Fill("A", 2050);
    RowSource rows = Open();
    for (int i = 0; i < rows.Count(); ++i) {
        ASSERT_EQ(rows.At(i)->Int("NUM"), i);
    }
    // BAN is left out although it may not be NULL; the list's fixed column supplies A.
    SqlRow added{{"NUM", "9000"}, {"DAY_NO", "9000"}};
    rows.Insert(added);
    rows.AfterSave(added, true);
    EXPECT_EQ(std::pair(rows.Index(), rows.Count()), std::pair(2050, 2051));

    // Day 1001 falls between 1000 at index 500 and 1002, which moves from 501 to 502.
    Update(rows, "DAY_NO", 1001);
    EXPECT_EQ(rows.Index(), 501);
    EXPECT_EQ(rows.At(501)->Int("NUM"), 9000);

    Update(rows, "NOTE", "in place");
    EXPECT_EQ(rows.At(501)->Text("NOTE"), "in place");
    // A row without a day sorts before the others.
    Update(rows, "DAY_NO", {});
    EXPECT_EQ(rows.Index(), 0);
    // Day 1000 is shared with number 500. The key decides the tie, and 9000 comes after it.
    Update(rows, "DAY_NO", 1000);
    EXPECT_EQ(rows.Index(), 501);

    rows.DeleteCurrent();
    rows.AfterDelete();
    EXPECT_EQ(rows.Count(), 2050);
    EXPECT_EQ(rows.Current().Int("NUM"), 501);
}

TEST_F(RowSourceTest, NothingEscapesTheFixedColumns) {
    Fill("A", 2);
    Fill("B", 5);
    RowSource rows = Open();
    // The filter is added to the fixed BAN and does not replace it, and no row is both A and B.
    rows.SetFilter({{"BAN", "B"}});
    EXPECT_EQ(rows.Count(), 0);
    rows.SetFilter({{"NOTE", "' OR ''='"}});
    EXPECT_EQ(rows.Count(), 0);

    rows.SetFilter({});
    // The fixed column wins over the value set here: the row stays with A, so the delete takes it
    // from there and B keeps its five rows.
    Update(rows, "BAN", "B");
    rows.DeleteCurrent();
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM ITEMS WHERE BAN = 'A'").Int(), 1);
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM ITEMS WHERE BAN = 'B'").Int(), 5);
}

TEST_F(RowSourceTest, AFilterNeverHidesTheRowJustSaved) {
    Fill("A", 4);
    RowSource rows = Open();
    rows.SetFilter({{"NOTE", "odd"}});
    Update(rows, "NOTE", "other");
    // The saved note no longer matches the filter, so the list shows all four rows again with the
    // index on number 1.
    EXPECT_EQ(std::pair(rows.Index(), rows.Count()), std::pair(1, 4));
}

TEST_F(RowSourceTest, ARowThatSomeoneElseDeletedIsNotReportedAsSaved) {
    Fill("A", 2);
    RowSource rows = Open();
    db.Execute("DELETE FROM ITEMS WHERE NUM = 0");
    // The list still holds the deleted row as its current one. An update that reaches no row must
    // throw.
    EXPECT_THROW(Update(rows, "NOTE", "late"), platform::Error);
    rows.Refresh();
    EXPECT_EQ(rows.Current().Int("NUM"), 1);
}

TEST_F(RowSourceTest, TwinsInATableWithoutAKeyChangeOneAtATime) {
    db.Execute("CREATE TABLE LOOSE (NOTE VARCHAR(9), AMOUNT BIGINT)");
    db.Insert("LOOSE", {{"NOTE", "twin"}});
    db.Insert("LOOSE", {{"NOTE", "twin"}});
    RowSource rows(db, {.table = "LOOSE"});
    // Without a key the two rows cannot be told apart, yet just one may change. The last check
    // shows that the other kept its NULL amount.
    Update(rows, "AMOUNT", "7");
    EXPECT_EQ(rows.Current().Int("AMOUNT"), 7);
    rows.DeleteCurrent();
    rows.AfterDelete();
    EXPECT_EQ(rows.Count(), 1);
    EXPECT_TRUE(rows.Current().IsNull("AMOUNT"));
}

}  // namespace
}  // namespace database
