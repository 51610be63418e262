/*
 * Checks that the row counts and sums kept beside the period tables agree with the rows, whichever
 * way these are written. Single writes are counted as they happen; a BulkWrite suspends that for
 * one table and settles the counts in Finish, from the rows of touched businesses or from a
 * RowTally of what was loaded. Most tests write, read the kept figures through Kept or KeptCounts,
 * and end with WrongRowCounts, which must find nothing. Others cover rollback, upgrade of a
 * database without counts, and a change of period.
 */
#include "database/row_counts.h"

#include "database/upgrade.h"
#include "support/database_sandbox.h"

namespace database {
namespace {

using support::kBan;
using support::MadeUpBan;
using testing::IsEmpty;

constexpr char kVouchers[] = "QAVDB1_BUYSALE";
constexpr char kZeroTax[] = "QAVDB1_ZTX_S_AMT";

class RowCountsTest : public testing::Test, protected support::DatabaseSandbox {
protected:
    // The business is an SqlValue and not a string, so that a test can store a row whose business
    // is NULL.
    void AddVoucher(const SqlValue& ban, int serial, const QString& format) {
        Period().Insert(kVouchers, {{"BAN", ban}, {"SERIAL_NO_N7", serial}, {"FORMAT_CD", format}});
    }
    void AddZeroTax(const QString& ban, int item, const QString& mode, int64_t amount) {
        Period().Insert(kZeroTax,
                        {{"BAN", ban}, {"ITEM_NO", item}, {"PCTS_MODE", mode}, {"ZTX_S_AMT", amount}});
    }
    // Reads the stored figure instead of counting rows. The prefix picks formats by their
    // beginning, so 3 takes in 31 and 35; an empty one takes the whole business.
    int64_t Kept(const QString& table, const QString& ban, const QString& prefix = {}) {
        return KeptCountOf(Period(), table, ban, prefix);
    }
};

TEST_F(RowCountsTest, EveryWriteIsCountedAndAnUndoneOneIsNot) {
    const QString other = MadeUpBan(1);
    AddVoucher(kBan, 1, "21");
    AddVoucher(kBan, 2, "31");
    AddVoucher(kBan, 3, "35");
    AddVoucher(other, 1, "22");
    AddZeroTax(kBan, 1, "1", 100);
    AddZeroTax(kBan, 2, "2", 30);
    EXPECT_EQ(Kept(kVouchers, kBan, "3"), 2);
    EXPECT_EQ(Kept(kVouchers, kBan), 3);
    EXPECT_EQ(Kept(kVouchers, other, "2"), 1);

    // A row that changes side, business or amount; one that changes nothing counted; a delete.
    Period().Execute("UPDATE QAVDB1_BUYSALE SET FORMAT_CD = '25' WHERE SERIAL_NO_N7 = 3 AND BAN = ?", {kBan});
    // The row leaves one business and joins another in a single statement, so one count has to
    // fall and the other to rise. The new serial 9 keeps it clear of the other business's serial
    // 1.
    Period().Execute("UPDATE QAVDB1_BUYSALE SET BAN = ?, SERIAL_NO_N7 = 9 WHERE SERIAL_NO_N7 = 2", {other});
    // Touches every voucher but neither its business nor its format, so no count may move.
    Period().Execute("UPDATE QAVDB1_BUYSALE SET INVO_TRACK = 'AB'");
    Period().Execute("UPDATE QAVDB1_ZTX_S_AMT SET ZTX_S_AMT = 70 WHERE ITEM_NO = 2");
    // The amount now belongs to a row without a mode, which the counts must also be able to hold.
    Period().Execute("UPDATE QAVDB1_ZTX_S_AMT SET PCTS_MODE = NULL WHERE ITEM_NO = 1");
    Period().Delete(kVouchers, {{"BAN", other}, {"SERIAL_NO_N7", 1}});
    // Serials 1 and 3 remain, now with formats 21 and 25. The other business lost its serial 1 and
    // keeps the row moved to it.
    EXPECT_EQ(Kept(kVouchers, kBan, "2"), 2);
    EXPECT_EQ(Kept(kVouchers, other), 1);
    EXPECT_EQ(KeptCounts(Period(), kZeroTax, kBan)["2"].sum, 70);
    EXPECT_THAT(support::WrongRowCounts(Period()), IsEmpty());

    // A save that fails half-way, and a transaction that is not committed.
    {
        SqlTransaction transaction(Period());
        AddVoucher(kBan, 4, "21");
        // Serial 4 is taken for this business, so the insert fails. The count must stay at 3,
        // without a trace of the failed row.
        EXPECT_THROW(AddVoucher(kBan, 4, "31"), platform::DuplicateKey);
        EXPECT_EQ(Kept(kVouchers, kBan), 3);
        Period().Delete(kVouchers, {{"BAN", kBan}});
        AddZeroTax(kBan, 3, "1", 5);
    }
    // The transaction was left without a commit, which undoes the delete and the inserts together
    // with their counts.
    EXPECT_EQ(Kept(kVouchers, kBan), 2);
    EXPECT_THAT(support::WrongRowCounts(Period()), IsEmpty());
}

TEST_F(RowCountsTest, ABulkWriteCountsItsBusinessesFromTheirRowsAndThenCountingResumes) {
    AddVoucher(kBan, 1, "21");
    {
        SqlTransaction transaction(Period());
        BulkWrite bulk(Period(), kVouchers);
        Period().Delete(kVouchers, {{"BAN", kBan}});
        AddVoucher(kBan, 5, "31");
        AddVoucher(kBan, 6, "31");
        // One row was deleted and two were added, yet the figure is still that from before the
        // bulk write began.
        EXPECT_EQ(Kept(kVouchers, kBan), 1) << "counted one by one";
        // Names the business whose count is no longer right, so that Finish can take it from the
        // rows. The writes above do not do this by themselves.
        bulk.Touch(kBan);
        bulk.Finish();
        // Counting one by one is on again before the commit, and adds this row to the two that
        // Finish counted.
        AddVoucher(kBan, 7, "21");
        transaction.Commit();
    }
    EXPECT_EQ(Kept(kVouchers, kBan, "3"), 2);
    EXPECT_EQ(Kept(kVouchers, kBan), 3);
    {
        SqlTransaction transaction(Period());
        // Neither finished nor committed. It is destroyed before the transaction, as the later of
        // the two, and the next insert must be counted as usual.
        const BulkWrite failing(Period(), kVouchers);
    }
    AddVoucher(kBan, 8, "21");
    EXPECT_EQ(Kept(kVouchers, kBan), 4);
    EXPECT_THAT(support::WrongRowCounts(Period()), IsEmpty());
}

TEST_F(RowCountsTest, ATallyCountsWhatALoadWroteOnWhatStaysAndLeavesOddValuesToTheRows) {
    const QString replaced = MadeUpBan(1);
    const QString odd = MadeUpBan(2);
    AddVoucher(kBan, 1, "21");  // stays, and the load adds to it
    AddVoucher(replaced, 1, "31");
    AddVoucher(odd, 1, "31");
    AddZeroTax(kBan, 1, "1", 100);
    {
        SqlTransaction transaction(Period());
        BulkWrite vouchers(Period(), kVouchers);
        BulkWrite zeroTax(Period(), kZeroTax);
        Period().Delete(kVouchers, {{"BAN", replaced}});
        // Tells the bulk write that nothing is left of this business, so that the old count of 1
        // is not added to what the load brings.
        vouchers.Empty(replaced);
        RowTally voucherTally(kVouchers);
        RowTally zeroTaxTally(kZeroTax);
        // Writes a row and tallies the same row. The tally knows just what it is given, so the two
        // steps must stay together.
        const auto load = [&](RowTally& tally, const QString& table, const platform::SqlRow& row) {
            Period().Insert(table, row);
            tally.Add(row);
        };
        load(voucherTally, kVouchers, {{"BAN", kBan}, {"SERIAL_NO_N7", 2}, {"FORMAT_CD", "31"}});
        // A NULL format counts towards the business but towards no prefix, so the count for prefix
        // 3 further down stays at 1.
        load(voucherTally, kVouchers, {{"BAN", kBan}, {"SERIAL_NO_N7", 3}, {"FORMAT_CD", SqlValue()}});
        load(voucherTally, kVouchers, {{"BAN", replaced}, {"SERIAL_NO_N7", 2}, {"FORMAT_CD", "22"}});
        // A part that the database takes for the empty one, and an amount that it converts.
        load(voucherTally, kVouchers, {{"BAN", odd}, {"SERIAL_NO_N7", 2}, {"FORMAT_CD", " 5"}});
        load(zeroTaxTally, kZeroTax, {{"BAN", kBan}, {"ITEM_NO", 2}, {"PCTS_MODE", "1"}, {"ZTX_S_AMT", 30}});
        load(zeroTaxTally, kZeroTax, {{"BAN", odd}, {"ITEM_NO", 1}, {"PCTS_MODE", "2"}, {"ZTX_S_AMT", "7"}});
        // The tallies have to be handed over before Finish, which settles the counts. They are
        // moved and not to be used afterwards.
        vouchers.Add(std::move(voucherTally));
        zeroTax.Add(std::move(zeroTaxTally));
        vouchers.Finish();
        zeroTax.Finish();
        transaction.Commit();
    }
    // One row that stayed and two that were loaded.
    EXPECT_EQ(Kept(kVouchers, kBan), 3);
    EXPECT_EQ(Kept(kVouchers, kBan, "3"), 1);
    EXPECT_EQ(Kept(kVouchers, replaced), 1);
    EXPECT_EQ(Kept(kVouchers, odd), 2);
    // 100 was there before the load and 30 came with it, so the tally is added to the old sum and
    // does not replace it.
    EXPECT_EQ(KeptCounts(Period(), kZeroTax, kBan)["1"].sum, 130);
    // The amount was given as the text 7 and is stored as a number; the sum has to follow the
    // stored value.
    EXPECT_EQ(KeptCounts(Period(), kZeroTax, odd)["2"].sum, 7);
    EXPECT_THAT(support::WrongRowCounts(Period()), IsEmpty());
}

TEST_F(RowCountsTest, AnEmptiedBusinessNamedWithATrailingBlankKeepsTheCountsOfItsNewRows) {
    AddVoucher(kBan, 1, "21");
    {
        SqlTransaction transaction(Period());
        BulkWrite bulk(Period(), kVouchers);
        // SQL comparison ignores trailing blanks here, so this deletes the rows of kBan although
        // the text differs. The name given to Empty and the one in the tally must therefore be
        // taken for the same business.
        Period().Execute("DELETE FROM QAVDB1_BUYSALE WHERE BAN = ?", {QString(kBan) + " "});
        bulk.Empty(QString(kBan) + " ");
        RowTally tally(kVouchers);
        const platform::SqlRow row{{"BAN", kBan}, {"SERIAL_NO_N7", 2}, {"FORMAT_CD", "31"}};
        Period().Insert(kVouchers, row);
        tally.Add(row);
        bulk.Add(std::move(tally));
        bulk.Finish();
        transaction.Commit();
    }
    EXPECT_THAT(support::WrongRowCounts(Period()), IsEmpty());
}

TEST_F(RowCountsTest, AnOldDatabaseIsCountedFromItsRowsAtTheUpgrade) {
    // As an earlier release left it: rows, and no counts.
    for (const QString& trigger : Period().Texts(
             "SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE TRIM(RDB$TRIGGER_NAME) LIKE '%_ROWS'")) {
        // The triggers go before the table, since Firebird refuses to drop a table on which other
        // objects depend.
        Period().Execute("DROP TRIGGER " + trigger);
    }
    Period().Execute("DROP TABLE QAVDB1_ROW_COUNT");
    AddVoucher(kBan, 1, "21");
    AddVoucher(kBan, 2, "31");
    AddZeroTax(kBan, 1, "2", 40);
    Period().Insert("QAVDB1_MOTOPRS", {{"BAN", MadeUpBan(2)}, {"SERIAL_NO_N7", 1}});

    UpgradeDatabases();

    EXPECT_EQ(Kept(kVouchers, kBan, "3"), 1);
    EXPECT_EQ(Kept("QAVDB1_MOTOPRS", MadeUpBan(2)), 1);
    EXPECT_THAT(support::WrongRowCounts(Period()), IsEmpty());
    // The upgrade must do more than count once: this later write has to be counted too.
    AddVoucher(kBan, 3, "31");
    EXPECT_EQ(Kept(kVouchers, kBan, "3"), 2);
}

TEST_F(RowCountsTest, RowsWithoutABusinessInATableThatCouldNotBeKeyedAreLeftOutOfTheCounts) {
    // An old table whose rows clash under its key, so that its businesses stay nullable.
    const QString other = MadeUpBan(1);
    // Recreating the table also drops its key and its triggers. BAN has no NOT NULL, and the two
    // rows with serial 1 below stop a key from being added.
    Period().Execute(
        "RECREATE TABLE QAVDB1_BUYSALE (BAN VARCHAR(8), SERIAL_NO_N7 NUMERIC, FORMAT_CD VARCHAR(2))");
    AddVoucher(kBan, 1, "21");
    AddVoucher(kBan, 1, "31");
    AddVoucher(kBan, 2, "31");
    AddVoucher(other, 1, "22");
    AddVoucher(SqlValue(), 1, "31");

    UpgradeDatabases();

    ASSERT_THAT(Period().PrimaryKey(kVouchers), IsEmpty());
    EXPECT_EQ(Kept(kVouchers, kBan, "3"), 2);
    EXPECT_EQ(Kept(kVouchers, other), 1);
    EXPECT_THAT(support::WrongRowCounts(Period()), IsEmpty());

    // This and the next three statements insert, delete and move rows without a business. kBan
    // loses its serial 2 and keeps the two rows with serial 1; the row of format 21 added here
    // goes to the other business, next to its 22.
    AddVoucher(SqlValue(), 2, "21");
    Period().Execute("DELETE FROM QAVDB1_BUYSALE WHERE BAN IS NULL AND SERIAL_NO_N7 = 1");
    Period().Execute("UPDATE QAVDB1_BUYSALE SET BAN = NULL WHERE BAN = ? AND SERIAL_NO_N7 = 2", {kBan});
    Period().Execute("UPDATE QAVDB1_BUYSALE SET BAN = ? WHERE BAN IS NULL AND FORMAT_CD = '21'", {other});
    EXPECT_EQ(Kept(kVouchers, kBan), 2);
    EXPECT_EQ(Kept(kVouchers, other, "2"), 2);
    EXPECT_THAT(support::WrongRowCounts(Period()), IsEmpty());
}

TEST_F(RowCountsTest, ANewPeriodStartsFromTheTemplateWithItsOwnCounts) {
    AddVoucher(kBan, 1, "21");
    ChangePeriod("11304");
    // Run again after the change, so that the new period's database is brought up to date as well.
    UpgradeDatabases();
    EXPECT_EQ(Kept(kVouchers, kBan), 0);
    AddVoucher(kBan, 1, "31");
    AddVoucher(kBan, 2, "31");
    EXPECT_EQ(Kept(kVouchers, kBan, "3"), 2);
    EXPECT_THAT(support::WrongRowCounts(Period()), IsEmpty());
    ChangePeriod(support::kPeriod);
    // Going back shows that the counts belong to each period's database: the first still has its
    // one row.
    EXPECT_EQ(Kept(kVouchers, kBan), 1);
}

}  // namespace
}  // namespace database
