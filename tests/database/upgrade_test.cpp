/*
 * Builds databases as earlier releases left them, runs the upgrade and checks that values survive
 * while columns, keys, indexes and shipped rows are completed. ApplySchema brings one database to
 * its schema and returns the tables it could not key; UpgradeDatabases covers the main, period and
 * code databases. A schema mark stored in each database lets a later start skip the look at its
 * tables. Other tests cover corrections tied to a date or a period.
 */
#include "database/upgrade.h"

#include "database/applicants.h"
#include "database/code_tables.h"
#include "database/codes.h"
#include "database/schema/apply_schema.h"
#include "database/schema/schema_mark.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "support/database_sandbox.h"

namespace database {
namespace {

using support::kBan;
using support::MadeUpBan;

class UpgradeTest : public testing::Test, protected support::DatabaseSandbox {
protected:
    // Replaces the sandbox's current table by an older form, dropping its rows, key and indexes.
    static void Recreate(SqlConnection& db, const QString& table, const QString& columns) {
        db.Execute("RECREATE TABLE " + table + " (" + columns + ")");
    }

    /// The rows that the connection has stored, changed or deleted, those of the catalog included.
    static int64_t RowsWritten(SqlConnection& db) {
        const SqlTransaction fresh(db);  // which sees the engine's counters as they are now
        return db
            .Scalar(
                "SELECT S.MON$RECORD_INSERTS + S.MON$RECORD_UPDATES + S.MON$RECORD_DELETES"
                " FROM MON$ATTACHMENTS A JOIN MON$RECORD_STATS S ON S.MON$STAT_ID = A.MON$STAT_ID"
                " WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION")
            .Int();
    }

    // A second run must report no table and also write nothing. The counters include the catalog,
    // so a column or index made again for no reason would be noticed.
    static void ExpectUpToDate(SqlConnection& db, const Schema& schema) {
        const int64_t before = RowsWritten(db);
        EXPECT_EQ(ApplySchema(db, schema), QStringList());
        EXPECT_EQ(RowsWritten(db), before) << "It wrote to " << qPrintable(db.Path());
    }
};

TEST_F(UpgradeTest, OldBusinessesKeepTheirValuesInWiderColumns) {
    // Two widenings were interrupted: one had dropped its column, one had added it again, still empty.
    Recreate(Main(), "QAVDB1_APPLYER",
             "BAN VARCHAR(8), BAN_NM_X60 VARCHAR(60), RESP_NM_X30 VARCHAR(50), RESP_NM_X50 VARCHAR(50),"
             " AGENT_NM_X30 VARCHAR(30), DECL_MK VARCHAR(1), DECLNT VARCHAR(80), OWN_NOTE VARCHAR(9)");
    // The values follow the column order: the company name sits in the leftover X60 column, and
    // the person's name in X50 while X30 is empty. That is how the two interruptions show.
    Main().Execute("INSERT INTO QAVDB1_APPLYER VALUES (?, '公司', NULL, '負責人', '聯絡人', '4', ?, 'mine')",
                   {kBan, QString(80, u'名')});

    UpgradeDatabases();

    // Both names are back in their X30 columns, the old mark 4 has become 2, and OWN_NOTE, a
    // column with the test's own data, is kept.
    const SqlRow expected{{"BAN_NM_X30", "公司"}, {"RESP_NM_X30", "負責人"},      {"AGENT_NM_X30", "聯絡人"},
                          {"DECL_MK", "2"},       {"DECLNT", QString(80, u'名')}, {"OWN_NOTE", "mine"}};
    const SqlRow row = FilterApplyerByBan(kBan).value();
    EXPECT_EQ(row.Select(expected.Names()), expected);
    EXPECT_FALSE(row.Has("BAN_NM_X60"));
    // The old table had no key, so this insert can fail only because the upgrade added one.
    EXPECT_THROW(AddBusiness(kBan), DuplicateKey);
    // Fifty characters would not have fitted the old column of 30.
    AddBusiness(MadeUpBan(1), {{"AGENT_NM_X30", QString(50, u'名')}});
    ExpectUpToDate(Main(), MainSchema());
}

TEST_F(UpgradeTest, IndexesMadeOnAnEmptyTableAreMeasuredOnceItHasRows) {
    SqlConnection& db = Period();
    // Counts the table's indexes whose selectivity is 0 or NULL, which is what Firebird holds for
    // one that was computed on an empty table.
    const auto unmeasured = [&db](const char* table) {
        return db
            .Scalar(
                "SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$RELATION_NAME = ?"
                " AND COALESCE(RDB$STATISTICS, 0) = 0",
                {table})
            .Int();
    };
    ASSERT_GT(unmeasured("QAVDB1_ZTX_S_AMT"), 0);
    for (int item = 1; item <= 3; ++item) {
        db.Insert("QAVDB1_ZTX_S_AMT", {{"BAN", kBan}, {"ITEM_NO", item}});
    }
    // An empty table cannot get a better figure. It has to be left alone, or each start would
    // measure it again and write to the database.
    const int64_t emptyTables = unmeasured("QAVDB1_FIXED_ASSETS_REFUND");

    UpgradeDatabases();

    EXPECT_EQ(unmeasured("QAVDB1_ZTX_S_AMT"), 0);
    EXPECT_EQ(unmeasured("QAVDB1_FIXED_ASSETS_REFUND"), emptyTables);
    ExpectUpToDate(db, PeriodSchema());
}

TEST_F(UpgradeTest, OldPeriodTablesGetTheirColumnsAndKeys) {
    SqlConnection& db = Period();
    db.Execute("DROP TABLE QAVDB_ATH_TET");
    Recreate(db, "QAVDB1_ATBANKPAY", "BAN VARCHAR(8), DATA_YYMM VARCHAR(5), PAY_MODE VARCHAR(1)");
    // The pay mode decides the BILL_MK column that the upgrade adds: W gives Y, and C in the next
    // row gives N.
    db.Execute("INSERT INTO QAVDB1_ATBANKPAY VALUES ('1', '11302', 'W')");
    db.Execute("INSERT INTO QAVDB1_ATBANKPAY VALUES ('2', '11302', 'C')");
    Recreate(db, "QAVDB2_STAT",
             "BAN VARCHAR(8), FORMAT_CD VARCHAR(2), LEVY_TP VARCHAR(1), REFUND_NUMS NUMERIC");
    // LEVY_TP is NULL here and has to become an empty string, as columns of a primary key may not
    // be NULL. The count 7 must survive that.
    db.Execute("INSERT INTO QAVDB2_STAT VALUES ('1', 'ZT', NULL, 7)");
    // This table already has its key, so the upgrade has to add the other columns without touching
    // it.
    Recreate(db, "QAVDB1_BUYSALE",
             "BAN VARCHAR(8) NOT NULL, SERIAL_NO_N7 NUMERIC NOT NULL, PRIMARY KEY (BAN, SERIAL_NO_N7)");
    db.Execute("INSERT INTO QAVDB1_BUYSALE VALUES ('1', 5)");
    Recreate(db, "QAVDB_ATH_FILE",
             "BAN VARCHAR(8) NOT NULL PRIMARY KEY, FILE_SEQ VARCHAR(10), FILE_TP VARCHAR(4)");
    // The code 08, which the new FILE_CD column needs, is taken from the old value T08.
    db.Execute("INSERT INTO QAVDB_ATH_FILE VALUES ('1', 'T08000001', 'T08')");
    Recreate(db, "QAVDB1_ATH_STATUS", "BAN VARCHAR(8) NOT NULL PRIMARY KEY");

    UpgradeDatabases();

    EXPECT_EQ(db.Texts("SELECT BILL_MK FROM QAVDB1_ATBANKPAY ORDER BY BAN"), (QStringList{"Y", "N"}));
    EXPECT_TRUE(db.Find("QAVDB2_STAT", {{"LEVY_TP", ""}, {"INCLUDE_TAX", ""}, {"REFUND_NUMS", 7}}));
    // Firebird keeps a plain NUMERIC in 32 bits, too few for twelve digits, so this fails unless
    // the old REFUND_NUMS was widened.
    db.Insert("QAVDB2_STAT", {{"BAN", "2"}, {"REFUND_NUMS", 999'999'999'999}, {"PAY_NUMS", 999'999'999'999}});
    EXPECT_THROW(db.Insert("QAVDB1_BUYSALE", {{"BAN", "1"}, {"SERIAL_NO_N7", 5}}), DuplicateKey);
    EXPECT_EQ(db.Scalar("SELECT FILE_CD FROM QAVDB_ATH_FILE").Text(), "08");
    // Goes through the whole schema, which also covers the table dropped above and those that were
    // never changed.
    for (const Table& table : PeriodSchema()) {
        EXPECT_EQ(db.PrimaryKey(table.name), table.key) << qPrintable(table.name);
    }
    ExpectUpToDate(db, PeriodSchema());
}

TEST_F(UpgradeTest, AMarkedDatabaseIsLookedAtAgainAfterAnyChangeOfItsTablesAndHasItsRowsRepairedAnyway) {
    SqlConnection& db = Main();
    const QString mark = SchemaMark(MainSchema());
    ASSERT_EQ(StoredSchemaMark(db), mark);
    AddBusiness(kBan, {{"DECL_MK", "4"}});  // as an earlier release may still write it
    // Dropping an index changes the schema, and that withdraws the mark. The next start then looks
    // at the tables and makes the index again.
    db.Execute("DROP INDEX QAVDB1_APPLYER_INDEX01");
    EXPECT_EQ(StoredSchemaMark(db), QString());

    UpgradeDatabases();

    EXPECT_EQ(
        db.Scalar("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'QAVDB1_APPLYER_INDEX01'").Int(),
        1);
    EXPECT_EQ(StoredSchemaMark(db), mark);
    // Writing a row leaves the mark in place. The value still has to be repaired, so that step may
    // not be skipped along with the look at the tables.
    db.Update("QAVDB1_APPLYER", {{"DECL_MK", "3"}}, {{"BAN", kBan}});
    UpgradeDatabases();
    EXPECT_EQ(FilterApplyerByBan(kBan).value().Text("DECL_MK"), "2");
    ExpectUpToDate(db, MainSchema());
}

TEST_F(UpgradeTest, AMarkSparesTheLookAtTheTablesButNotAtAnIndexThatIsOff) {
    SqlConnection& db = Main();
    // As a program that was open before the mark's trigger was made would leave the database.
    const auto changeKeepingTheMark = [&db](const QString& change) {
        // The mark has to be read before the change, which removes it, and is put back afterwards
        // as if nothing had happened.
        const QString mark = StoredSchemaMark(db);
        db.Execute(change);
        db.Execute("INSERT INTO QAVDB_SCHEMA_MARK (MARK) VALUES (?)", {mark});
    };
    const auto indexes = [&db](const char* condition) {
        return db
            .Scalar(QString("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = "
                            "'QAVDB1_APPLYER_INDEX01' AND %1")
                        .arg(condition))
            .Int();
    };
    // Whether an index is active is checked even under a valid mark.
    changeKeepingTheMark("ALTER INDEX QAVDB1_APPLYER_INDEX01 INACTIVE");
    UpgradeDatabases();
    EXPECT_EQ(indexes("RDB$INDEX_INACTIVE = 0"), 1);

    // A missing index, in contrast, goes unnoticed while the mark stands. The expected 0 proves
    // that the tables were not looked at.
    changeKeepingTheMark("DROP INDEX QAVDB1_APPLYER_INDEX01");
    UpgradeDatabases();
    EXPECT_EQ(indexes("1 = 1"), 0) << "the mark was not believed";
}

TEST_F(UpgradeTest, BesideAnotherProgramAStartNeitherMakesTheMarksTriggerNorWaitsForTheMark) {
    SqlConnection& db = Period();
    db.Insert("QAVDB1_ZTX_S_AMT", {{"BAN", kBan}, {"ITEM_NO", 1}});  // its indexes are to be measured
    // Without its trigger and its mark the database looks like one that this program has not
    // marked yet.
    db.Execute("DROP TRIGGER QAVDB_SCHEMA_MARK_WITHDRAWN");
    db.Execute("DELETE FROM QAVDB_SCHEMA_MARK");
    platform::SqlConnection other;
    // A second connection plays the other program. While it is open the upgrade must succeed but
    // leave the mark out; once it has closed, the next run stores the mark.
    other.Open(db.Path());
    EXPECT_EQ(ApplySchema(db, PeriodSchema()), QStringList());
    EXPECT_EQ(StoredSchemaMark(db), QString()) << "the other program would not run a new trigger";
    other.Close();
    EXPECT_EQ(ApplySchema(db, PeriodSchema()), QStringList());
    EXPECT_EQ(StoredSchemaMark(db), SchemaMark(PeriodSchema()));

    db.Insert("QAVDB1_FIXED_ASSETS_REFUND", {{"BAN", kBan}, {"ITEM_NO", 1}});  // the same
    other.Open(db.Path());
    // Left open on purpose: the uncommitted change below holds on to the mark, and ApplySchema
    // must return without waiting for it. The end of the test rolls it back.
    const platform::SqlTransaction changing(other);
    other.Execute("CREATE SEQUENCE QAV_TEST_SEQUENCE");  // which withdraws the mark, once it commits
    EXPECT_EQ(ApplySchema(db, PeriodSchema()), QStringList());
}

TEST_F(UpgradeTest, RowsThatClashUnderTheNewKeyAreKept) {
    Recreate(Main(), "QAVDB1_AGENTCONTACT", "AGENT_BAN_IDN VARCHAR(10), AGENT_BAN_NM VARCHAR(60)");
    Main().Execute("INSERT INTO QAVDB1_AGENTCONTACT VALUES ('1', '甲')");
    Main().Execute("INSERT INTO QAVDB1_AGENTCONTACT VALUES ('1', '乙')");
    // The two rows share the number that is to become the key. The table is named in the answer
    // and keeps both rows.
    EXPECT_EQ(ApplySchema(Main(), MainSchema()), QStringList{"QAVDB1_AGENTCONTACT"});

    EXPECT_EQ(Main().Delete("QAVDB1_AGENTCONTACT", {{"AGENT_BAN_NM", "乙"}}), 1);
    // With one of the twins gone, the next upgrade can set the key, and a second agent 1 is
    // refused.
    UpgradeDatabases();
    EXPECT_THROW(AddAgent("1"), DuplicateKey);
}

TEST_F(UpgradeTest, OldCodeTablesAreKeyedAndCompleted) {
    Recreate(Codes(), "QAVDB1_ATH_CODE", "CODE VARCHAR(8), CODE_NM VARCHAR(40), CODE_VALUE VARCHAR(4)");
    // The file code 08 has to be worked out from T08_U, as the old table has no column for it.
    Codes().Execute("INSERT INTO QAVDB1_ATH_CODE VALUES ('T08_U', '舊名稱', '2')");
    Recreate(Codes(), "QAVDB1_INVOWORD", "INVO_YYMM VARCHAR(5), INVO_TRACK VARCHAR(2), FORMAT_CD VARCHAR(2)");
    Codes().Execute("INSERT INTO QAVDB1_INVOWORD VALUES ('11301', 'AB', '31')");

    UpgradeDatabases();

    // The codes 02, 14 and 16 come from the shipped rows. The 08 row was there already and must
    // keep its old name, which the next check asks for.
    EXPECT_EQ(Codes().Texts("SELECT FILE_CD FROM QAVDB1_ATH_CODE ORDER BY 1"),
              (QStringList{"02", "08", "14", "16"}));
    EXPECT_TRUE(Codes().Find("QAVDB1_ATH_CODE", {{"FILE_CD", "08"}, {"CODE_NM", "舊名稱"}}));
    // The old table had three columns. The key takes five, so the missing ones must be added and
    // filled before it can be set.
    EXPECT_EQ(Codes().PrimaryKey("QAVDB1_INVOWORD").size(), 5);
    EXPECT_TRUE(IsInvoiceTrackValid("AB", "", "31"));
    ExpectUpToDate(Codes(), CodeSchema());
}

TEST_F(UpgradeTest, ShippedRowsCanBePutBack) {
    // Spoils the shipped values first. M5 with 9 must get its 2 back, while 1 has 0 as its proper
    // value.
    Codes().Execute("UPDATE QAVDB1_CODE SET REFERENCE = '0' WHERE KIND = 'M5'");
    Codes().Execute("UPDATE QAVDB1_AUC_CODE SET CODE_1_NM = ''");
    CheckQAVDB1_CODE();
    RebuildAuctionCodes();
    EXPECT_EQ(GetCodeReference("M5", "9"), "2");
    EXPECT_EQ(GetCodeReference("M5", "1"), "0");
    EXPECT_EQ(Codes().Scalar("SELECT CODE_1_NM FROM QAVDB1_AUC_CODE WHERE CODE_2 = 'AF2'").Text(),
              "北金職  ");
}

TEST_F(UpgradeTest, TaoyuanBecomesACityOnItsDay) {
    // The day before the change and the day itself. The name follows the clock and not the period.
    for (const auto& [day, name] : {std::pair(24, "桃園縣"), std::pair(25, "桃園市")}) {
        platform::FixClock(QDate(2014, 12, day).startOfDay());
        UpdateTaoyuanName();
        EXPECT_EQ(GetCodeDescription("CT", "H"), name);
    }
}

TEST_F(UpgradeTest, CountiesAndOfficesAreCorrectedOnlyInTheirPeriods) {
    AddBusiness(MadeUpBan(1), {{"HSN_CD", "S"}, {"VAT_LOSN_X9", "050112345"}});
    AddBusiness(MadeUpBan(2), {{"HSN_CD", "E"}, {"VAT_LOSN_X9", "090112345"}});
    AddBusiness(MadeUpBan(3), {{"HSN_CD", "L"}, {"VAT_LOSN_X9", "050112345"}});
    AddAgent("1", {{"AGENT_HSNCD", "R"}});
    // The semicolon inside the quotes must not be taken for the end of the statement; the row is
    // expected with a;b whole.
    platform::WriteFile(Home() + "/UpdateHSN_CD.SQL",
                        "INSERT INTO QAVDB1_T03TP (ERRNUM) VALUES ('a;b');\r\n");
    // The period must be set before the corrections, which depend on it. The answer joins county
    // and office for each business, in the order of their numbers.
    const auto correct = [this](const QString& period) {
        ChangePeriod(period);
        ApplyPeriodCorrections();
        return Main().Texts("SELECT HSN_CD || VAT_LOSN_X9 FROM QAVDB1_APPLYER ORDER BY BAN").join(' ');
    };

    EXPECT_EQ(correct("10011"), "S050112345 E090112345 L050112345");
    // S becomes E and L becomes B, while the offices stay. The corrections add up from call to
    // call, so the order of these calls matters.
    EXPECT_EQ(correct("10002"), "E050112345 E090112345 B050112345");
    EXPECT_EQ(FilterAgentContactByIdn("1").value().Text("AGENT_HSNCD"), "D");
    EXPECT_EQ(Period().Texts("SELECT ERRNUM FROM QAVDB1_T03TP"), QStringList{"a;b"});
    EXPECT_EQ(correct("10107"), "E050112345 E090112345 B050112345");
    // The first and the third business have the same office, but only the first is in county E,
    // where 10002 put it, and only its office changes.
    EXPECT_EQ(correct("10106"), "E080812345 E070312345 B050112345");
    // Four calls, but two messages, as many as there were periods that corrected something.
    EXPECT_EQ(prompter.messages.size(), 2U);
}

}  // namespace
}  // namespace database
