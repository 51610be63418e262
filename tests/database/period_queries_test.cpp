/*
 * Checks the queries on a period's invoices, declarations and statistics: which number ranges
 * collide, which numbers are used, and what is counted, summed or payable. Each test first writes
 * its rows through Period(), with AddInvoice and AddStatistics for the two tables used most, and
 * then calls the query functions. Expected results are written out as literals, so they depend on
 * the exact rows and serial numbers that the test inserted before.
 */
#include "database/declaration_queries.h"
#include "database/invoice_search.h"
#include "database/statistics.h"
#include "support/database_sandbox.h"

namespace database {
namespace {

using support::kBan;
using support::kPeriod;
using support::MadeUpBan;

class PeriodQueriesTest : public testing::Test, protected support::DatabaseSandbox {
protected:
    // Without a last number the end of the range is stored as NULL, and the row stands for a
    // single invoice. Serial numbers count up from 0 in the order of the calls, which tests use to
    // name a row.
    void AddInvoice(const QString& format, const QString& levy, const QString& first,
                    const SqlValue& last = {}) {
        Period().Insert("QAVDB1_BUYSALE", {{"BAN", kBan},
                                           {"SERIAL_NO_N7", nextSerial_++},
                                           {"FORMAT_CD", format},
                                           {"LEVY_TP", levy},
                                           {"INVO_TRACK", "AB"},
                                           {"INVO_B_NO", first},
                                           {"INVO_E_NO", last}});
    }

    // The sales amount has twelve digits, more than 32 bits hold, so that a sum kept in a narrow
    // integer would show.
    void AddStatistics(const QString& ban, const QString& format, const QString& rate) {
        Period().Insert("QAVDB2_STAT", {{"BAN", ban},
                                        {"FORMAT_CD", format},
                                        {"SP_TAX_RATE", rate},
                                        {"P_S_ITEM_NUMS", 1},
                                        {"TXL_S_AMT", 999'999'999'999},
                                        {"TXL_TAX", 3},
                                        {"ZTX_AMT", 4},
                                        {"XMP_AMT", 5}});
    }

private:
    int nextSerial_ = 0;
};

TEST_F(PeriodQueriesTest, RangesCollideWithinTheirSide) {
    AddInvoice("31", "1", "00000015", "00000030");
    AddInvoice("38", "1", "00000040");
    AddInvoice("21", "1", "00000050");
    // A hit is reported as the track with the stored range, not the range asked for. A row without
    // an end gives a text that stops after the tilde.
    const QString range = "AB00000015~00000030";
    // Numbers may be given without their leading zeros. 31 and 32 share the stored 15 to 30, and
    // touching at one end is enough, as 30 to 35 shows; 33 and 37 do not meet the rows of 31 and
    // 38. For 26 the last value counts on from the first: 45 with 5 reaches the stored 50, 45 with
    // 4 ends at 49.
    const struct {
        QString format, first, last, found;
    } cases[] = {{"31", "10", "20", range},
                 {"32", "20", "", range},
                 {"31", "1", "99", range},
                 {"31", "30", "35", range},
                 {"31", "31", "39", ""},
                 {"31", "14", "", ""},
                 {"33", "20", "", ""},
                 {"21", "20", "", ""},
                 {"37", "40", "", ""},
                 {"38", "40", "", "AB00000040~"},
                 {"26", "45", "5", "AB00000050~"},
                 {"26", "45", "4", ""}};
    for (const auto& [format, first, last, found] : cases) {
        EXPECT_EQ(FindOverlappingInvoiceRange({kBan, "AB", first, last}, format), found)
            << qPrintable(format + ": " + first + "~" + last);
    }
    // The last argument is a serial number to leave out. The 15 to 30 row has serial 0, so a row
    // being edited does not collide with itself.
    EXPECT_EQ(FindOverlappingInvoiceRange({kBan, "AB", "20"}, "31", 0), "");
    EXPECT_EQ(FindOverlappingInvoiceRange({kBan, "CD", "20"}, "31"), "");
    EXPECT_EQ(FindOverlappingInvoiceRange({MadeUpBan(1), "AB", "20"}, "31"), "");
}

TEST_F(PeriodQueriesTest, LevyTypesDecideWhichRowsMayShareANumber) {
    AddInvoice("31", "1", "00000010", "00000019");
    // This end is an empty string and the next one is NULL, so both ways of storing a missing end
    // are covered.
    AddInvoice("31", "2", "00000020", "");
    AddInvoice("31", "F", "00000030");
    AddInvoice("31", "D", "00000040", "00000049");
    // Levy 1 may repeat a number of the stored 10 to 19, and meets the F row at 30 when asked for
    // exactly 30, but not with 25 to 35. F collides with the single numbers 20 and 30, not with 15
    // inside a range. D collides with the levy 1 range at 15, and levy 3 with the D range from 40.
    const struct {
        QString levy, first, last;
        bool collides;
    } cases[] = {{"1", "15", "", false},  {"1", "30", "30", true}, {"1", "25", "35", false},
                 {"3", "35", "45", true}, {"F", "15", "", false},  {"F", "20", "", true},
                 {"F", "30", "", true},   {"D", "15", "", true},   {"D", "50", "59", false}};
    for (const auto& [levy, first, last, collides] : cases) {
        EXPECT_EQ(!FindOverlappingInvoiceRangeIn({kBan, "AB", first, last}, levy).isEmpty(), collides)
            << qPrintable(levy + ": " + first + "~" + last);
    }
}

TEST_F(PeriodQueriesTest, FindsUsedNumbersAndBoughtBooks) {
    EXPECT_EQ(CountBanDetailRows(kBan), 0);
    Period().Insert("QAVDB1_BUYSALE", {{"BAN", kBan},
                                       {"SERIAL_NO_N7", 0},
                                       {"FORMAT_CD", "28"},
                                       {"CS_COLL_VAT_NO", "C1"},
                                       {"OTH_VOUCH_NO", "V1"}});
    Period().Insert("QAVDB1_ZTX_S_AMT", {{"BAN", kBan}, {"ITEM_NO", 1}});
    // One voucher and one zero-tax row make 2, so the count runs over more than one table.
    EXPECT_EQ(CountBanDetailRows(kBan), 2);
    // The format is a pattern, in which 28% and 2% both match the stored 28. The optional last
    // argument leaves out a serial number: 0 is this row's own and hides it, 1 belongs to no row
    // and changes nothing.
    EXPECT_TRUE(IsCsCollVatNoUsed(kBan, "C1", "28%"));
    EXPECT_FALSE(IsCsCollVatNoUsed(kBan, "C1", "28", 0));
    EXPECT_TRUE(IsOthVouchNoUsed(kBan, "V1", "2%", 1));
    EXPECT_FALSE(IsOthVouchNoUsed(kBan, "V1", "3%"));

    Period().Insert("QAVDB1_BUY_INVO", {{"BAN", kBan},
                                        {"FORMAT_CD", "31"},
                                        {"INVO_TRACK", "AB"},
                                        {"INVO_B_NO", "00000000"},
                                        {"INVO_E_NO", "00000049"}});
    EXPECT_TRUE(IsInvoiceInBuyInvo({kBan, "AB", "00000049"}, "31"));
    // The whole range has to lie in the bought book. This one starts on its last number, 49, and
    // ends one past it.
    EXPECT_FALSE(IsInvoiceInBuyInvo({kBan, "AB", "00000049", "00000050"}, "31"));
    EXPECT_FALSE(IsInvoiceInBuyInvo({kBan, "AB", "00000049"}, "32"));
}

TEST_F(PeriodQueriesTest, CountsAndDeletesDeclarations) {
    for (const auto& [kind, paidMark] : {std::pair("1", "2"), std::pair("3", "2"), std::pair("5", "1")}) {
        Period().Insert("QAVDB1_TAX_RTN",
                        {{"BAN", kBan}, {"DATA_TP", kind}, {"FLG_TMS", 1}, {"TOTAL_PAID_MK", paidMark}});
    }
    EXPECT_EQ(CountTaxRtnByPaidMk(kBan, "2", "3"), 1);
    EXPECT_EQ(GetOtherTaxRtnDataTp(kBan, "1"), "3");
    DropTaxRtnByPaidMk(kBan, "2");
    // Two rows carry the mark 2 and one the mark 1. If both rows with the mark passed in went, a
    // single row would be left, so the expected 2 shows that the call does not delete by that mark
    // in the plain sense.
    EXPECT_EQ(CountTaxRtn(kBan), 2);

    Period().Insert("QAVDB1_DEDUCT", {{"BAN", kBan}, {"FLG_TMS", 1}, {"NO_CREDIT_RATE", 29}});
    EXPECT_EQ(GetNoCreditRate(kBan, 1), 29);
    DeleteDeduct(kBan, 1);
    // -1 stands for a missing row, which keeps it apart from a stored rate of 0.
    EXPECT_EQ(GetNoCreditRate(kBan, 1), -1);
}

TEST_F(PeriodQueriesTest, OnlyTaxThatIsDueCanBePaidElectronically) {
    EXPECT_FALSE(FnIfUsePaytax(kBan, kPeriod));
    for (const auto& [tax, mode, electronic] :
         {std::tuple(100, "D", true), {0, "N", false}, {100, "C", false}, {100, "n", false}}) {
        // An upsert, because each pass writes the same key again with other values.
        Period().Upsert("QAVDB1_TAX_RTN", {{"BAN", kBan},
                                           {"DATA_TP", "1"},
                                           {"FLG_TMS", 1},
                                           {"DATA_YYMM_X5", kPeriod},
                                           {"FLG_TAX_S10", tax}});
        Period().Upsert("QAVDB1_ATBANKPAY", {{"BAN", kBan}, {"DATA_YYMM", kPeriod}, {"PAY_MODE", mode}});
        EXPECT_EQ(FnIfUsePaytax(kBan, kPeriod), electronic) << tax << mode;
    }
}

TEST_F(PeriodQueriesTest, SumsStatisticsOverAnyNumberOfBusinesses) {
    QStringList bans;
    // More than the 1500 values that Firebird has traditionally taken in one IN list, so the sum
    // must not depend on a single such list.
    for (int i = 0; i < 1600; ++i) {
        bans.append(MadeUpBan(i));
    }
    // The rows belong to the first and the last business, so that a part of the list lost at
    // either end would show in the sums.
    AddStatistics(bans.first(), "31", " ");
    AddStatistics(bans.last(), "37", "1");
    AddStatistics(bans.last(), "21", "");
    AddStatistics(kBan, "31", "");
    // A business named twice must still be summed once.
    bans.append(bans.first());

    // Two rows match, hence 2 × 999,999,999,999 and twice 3, 4 and 5. The row of format 21 and
    // that of kBan, which is not in the list, stay out.
    EXPECT_EQ(SumStatByFormat(bans, {{"31", "37"}}), (StatSums{2, 1'999'999'999'998, 6, 8, 10, 0}));
    // An empty rate is a condition, while a rate left out is none. It matches the row stored with
    // a blank and drops the one with rate 1.
    EXPECT_EQ(SumStatByFormat(bans, {.formats = {"31", "37"}, .SP_TAX_RATE = ""}).NUMS, 1);
    EXPECT_EQ(SumStatByFormat(bans, {.formats = {"31"}, .LEVY_TP = "' OR ''='"}), StatSums());
    // No businesses means empty sums, not the sums of the whole table.
    EXPECT_EQ(SumStatByFormat({}, {{"31"}}), StatSums());
}

TEST_F(PeriodQueriesTest, ABranchsStatisticsCountOnlyForAHeadOfficeThatPaysForAll) {
    AddBusiness(kBan);
    AddBranch(kBan, MadeUpBan(1), "111111111");
    AddStatistics(MadeUpBan(1), "31", "");
    EXPECT_TRUE(HasStatData(MadeUpBan(1)));
    EXPECT_FALSE(HasStatData(kBan));
    // The statistics rows stay as they are; the mark on the head office alone makes its branch's
    // row count for it.
    Main().Update("QAVDB1_APPLYER", {{"TOTAL_PAID_MK", "1"}}, {{"BAN", kBan}});
    EXPECT_TRUE(HasStatData(kBan));
}

}  // namespace
}  // namespace database
