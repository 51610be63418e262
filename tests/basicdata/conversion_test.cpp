/*
 * Moves the rows of one business number to another with ProcData and looks at the period's tables
 * afterwards. The new number must belong to a registered business, whose registration data replace
 * those in the moved rows. A conversion either takes all tables along or, on an unknown business
 * or a key already in use, leaves them all as they were.
 */
#include "basicdata/conversion.h"

#include "support/database_sandbox.h"

namespace basicdata {
namespace {

using support::kBan;

constexpr char kOldBan[] = "87654322";

class ConversionTest : public testing::Test {
protected:
    // The old number has one purchase row that names its seller, one sales row that names its
    // buyer, and a tax return. Each test starts from these.
    ConversionTest() {
        sandbox.AddBusiness();
        Add("QAVDB1_BUYSALE", {{"SERIAL_NO_N7", 0}, {"FORMAT_CD", "21"}, {"SELLER_BAN", "S"}});
        Add("QAVDB1_BUYSALE", {{"SERIAL_NO_N7", 1}, {"FORMAT_CD", "31"}, {"BUYER_BAN", "B"}});
        Add("QAVDB1_TAX_RTN", {{"DATA_TP", "1"}, {"FLG_TMS", 5}, {"TOTAL_PAID_MK", "1"}});
    }

    // The row comes by value, so setting the old number on it leaves the caller's row alone.
    void Add(const QString& table, database::SqlRow row) {
        row.Set("BAN", kOldBan);
        sandbox.Period().Insert(table, row);
    }

    /// The rows of a business, each as its columns joined by blanks.
    QStringList Rows(const QString& table, const QStringList& columns, const QString& ban = kBan) {
        return sandbox.Period().Texts(
            "SELECT " + columns.join(" || ' ' || ") + " FROM " + table + " WHERE BAN = ? ORDER BY 1", {ban});
    }

    support::DatabaseSandbox sandbox;
};

TEST_F(ConversionTest, MovesEveryTableAndRewritesTheRegistration) {
    Add("QAVDB1_TAX_RTN", {{"DATA_TP", "3"}, {"FLG_TMS", 5}, {"TOTAL_PAID_MK", "2"}});
    Add("QAVDB1_MOTOPRS", {{"SERIAL_NO_N7", 1}});
    Add("QAVDB1_AUC_EVIDENCE", {{"ITEM_NO", 1}});

    ASSERT_TRUE(ProcData(kOldBan, kBan));
    // The new number goes to the side that is the business itself: the buyer for format 21, the
    // seller for format 31. S and B, the other parties, stay.
    EXPECT_EQ(Rows("QAVDB1_BUYSALE", {"FORMAT_CD", "BUYER_BAN", "SELLER_BAN", "VAT_LOSN_X9"}),
              QStringList({"21 12345675 S 123412345", "31 B 12345675 123412345"}));
    // FLG_TMS goes from 5 back to 1 in both returns. TOTAL_PAID_MK becomes 0 in the first, while
    // the 2 of the other is kept.
    EXPECT_EQ(Rows("QAVDB1_TAX_RTN", {"DATA_TP", "TOTAL_PAID_MK", "FLG_TMS", "HSN_CD"}),
              QStringList({"1 0 1 A", "3 2 1 A"}));
    EXPECT_EQ(Rows("QAVDB1_MOTOPRS", {"VAT_LOSN", "HSN_CD"}), QStringList{"123412345 A"});
    EXPECT_EQ(Rows("QAVDB1_AUC_EVIDENCE", {"VAT_LOSN_X9", "HSN_CD"}), QStringList{"123412345 A"});
    EXPECT_EQ(sandbox.prompter.Texts(), QStringList{"處理成功"});
}

TEST_F(ConversionTest, AnUnknownBusinessChangesNothing) {
    EXPECT_FALSE(ProcData(kOldBan, support::MadeUpBan(1)));
    EXPECT_TRUE(sandbox.prompter.Saw("基本資料不存在"));
    EXPECT_EQ(Rows("QAVDB1_BUYSALE", {"FORMAT_CD"}, kOldBan), QStringList({"21", "31"}));
}

TEST_F(ConversionTest, AKeyThatTheNewBusinessHoldsIsNamedAndNothingChanges) {
    struct Clash {
        const char* table;
        database::SqlRow row;  // of the new business
        const char* named;
    };
    // The return clashes at FLG_TMS 1, the value it gets by the conversion, and not at the 5 it
    // has before.
    const std::vector<Clash> clashes{
        {"QAVDB1_TAX_RTN",
         {{"DATA_TP", "1"}, {"FLG_TMS", 1}},
         "[申報書]資料表 QAVDB1_TAX_RTN 已有相同鍵值的資料（BAN = 12345675、DATA_TP = 1、FLG_TMS = 1）"},
        {"QAVDB1_BUYSALE",
         {{"SERIAL_NO_N7", 1}, {"FORMAT_CD", "31"}},
         "資料表 QAVDB1_BUYSALE 已有相同鍵值的資料（BAN = 12345675、SERIAL_NO_N7 = 1）"},
    };
    for (const Clash& clash : clashes) {
        database::SqlRow row = clash.row;
        row.Set("BAN", kBan);
        sandbox.Period().Insert(clash.table, row);
        EXPECT_FALSE(ProcData(kOldBan, kBan));
        EXPECT_EQ(sandbox.prompter.TakeTexts(),
                  QStringList{QString("處理失敗\r") + clash.named +
                              "，資料均未轉換。\r請先刪除或修正該筆資料後再執行轉換。"});
        // Both tables are checked after either clash, so a table without a clash must be unchanged
        // too.
        EXPECT_EQ(Rows("QAVDB1_BUYSALE", {"FORMAT_CD"}, kOldBan), QStringList({"21", "31"}));
        EXPECT_EQ(Rows("QAVDB1_TAX_RTN", {"FLG_TMS"}, kOldBan), QStringList{"5"});
        // Removes the clashing row, so the next round meets its own clash alone.
        sandbox.Period().Delete(clash.table, row);
    }
}

}  // namespace
}  // namespace basicdata
