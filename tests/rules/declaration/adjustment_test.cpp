/*
 * Checks the yearly adjustment of the tax credit, first as plain arithmetic on given sums, then on
 * rows stored in a sandbox database. The fixture's AddMonth writes months that differ in period
 * and method alone, so the expected sums are multiples of one month's amounts.
 */
#include "rules/declaration/adjustment.h"

#include "rules/declaration/stored_returns.h"
#include "support/database_sandbox.h"

namespace rules {
namespace {

using enum AdjustmentMethod;
using support::kBan;

TEST(AdjustmentTax, IsExactAndRoundsOnceAwayFromZero) {
    // 900 - 1000 * 80 % + 50 * 20 % - 10
    EXPECT_EQ(
        CalcAdjustTaxB(
            20,
            {.RATIO_CRD_PURCHS = 1000, .PT_CRD_PURCHS = 900, .BUY_SERV_PRS_TAX = 50, .BUY_SRV_PYBL_TAX = 10}),
        100);
    // Halves go away from zero on both sides: 0 - 0.5 gives -1, and 1 - 0.5 gives 1 on the next
    // line.
    EXPECT_EQ(CalcAdjustTaxB(50, {.RATIO_CRD_PURCHS = 1}), -1);
    EXPECT_EQ(CalcAdjustTaxB(50, {.RATIO_CRD_PURCHS = 1, .PT_CRD_PURCHS = 1}), 1);
    // 99 times the amount is about 1.98e17, beyond the range in which a double holds each whole
    // number, so a detour through floating point could lose units.
    EXPECT_EQ(CalcAdjustTaxB(1, {.RATIO_CRD_PURCHS = 2'000'000'000'000'000}), -1'980'000'000'000'000);
    // 900 - (300 + 710) + (40 + 14.5) - 7
    EXPECT_EQ(CalcAdjustTaxA(29, {.PT_CRD_PURCHS = 900,
                                  .MJTXL_PT_CRD = 300,
                                  .SJXMP_FAX = 1000,
                                  .SJXMP_BUY_SRV_TAX = 40,
                                  .BUY_SRV_AMT = 1000,
                                  .BUY_SRV_PYBL_TAX = 7}),
              -63);
}

class StoredReturns : public testing::Test, public support::DatabaseSandbox {
protected:
    // Takes the period as three digits of year and two of month, "11210" being year 112, month 10.
    // Each row starts with the same begin period and begin date, so a later change to them shows.
    void AddMonth(const QString& period, AdjustmentMethod method = Proportional) {
        Period().Insert("QAVDB1_ADJU_TAX", {{"BAN", kBan},
                                            {"DCRD_MK", CodeOf(method)},
                                            {"DATA_YR", period.left(3)},
                                            {"DATA_MM", period.right(2)},
                                            {"DATA_BG_YR", "112"},
                                            {"DATA_BG_MM", "01"},
                                            {"BEGIN_DATE", "1000101"},
                                            {"TXL_S_AMT", 71},
                                            {"XMP_S_AMT", 29},
                                            {"RATIO_CRD_PURCHS", 100},
                                            {"PT_CRD_PURCHS", 80}});
    }
};

TEST_F(StoredReturns, AdjustmentSumsOneMethod) {
    AddMonth("11210");
    AddMonth("11212");
    const TAdjuTax year = LoadAdjuTax(kBan, Proportional);
    // Two months give 58 of 200, which is 29 %.
    EXPECT_EQ(year.NoCreditRate, 29);
    // The credit taken is 2 * 80 = 160, the credit due 71 % of 2 * 100 = 142.
    EXPECT_EQ(year.AdjTax, 160 - 142);
    // A method without rows yields sums of 0.
    EXPECT_EQ(LoadAdjuTax(kBan, Direct).sums.TXL_S_AMT, 0);
}

TEST_F(StoredReturns, BeginRoutinesTouchOnlyTwoYearsOfOneMethod) {
    for (const char* period : {"11112", "11202", "11204", "11212", "11302"}) {
        AddMonth(period);
    }
    // Same month as a proportional row, but another method: it has to survive the deletion and
    // both updates below.
    AddMonth("11202", Direct);
    const AdjustmentRows rows(kBan, Proportional, "this year");

    EXPECT_FALSE(rows.HasAdjuTaxBeforeBegin("11204"));
    EXPECT_TRUE(rows.HasAdjuTaxBeforeBegin("11205"));
    EXPECT_TRUE(rows.HasAdjuTaxOtherBegin("11205"));
    EXPECT_FALSE(rows.HasAdjuTaxOtherBegin("11301"));
    EXPECT_TRUE(rows.HasAdjuTaxOtherBeginDate("1120501"));

    rows.DeleteAdjuTaxBeforeBegin("11205");
    rows.UpdateAdjuTaxBeginPeriod("112", "05");
    rows.UpdateAdjuTaxBeginDate("1120501");
    // Of the two rows of 11202 the direct one is left, its begin month still 01. The row of 11112
    // lies before the two years and is untouched, while 11212 and 11302 take the new begin.
    EXPECT_EQ(Period().Texts("SELECT DATA_YR || DATA_MM || ' ' || DATA_BG_MM || ' ' || BEGIN_DATE "
                             "FROM QAVDB1_ADJU_TAX ORDER BY 1"),
              QStringList({"11112 01 1000101", "11202 01 1000101", "11212 05 1120501", "11302 05 1120501"}));
}

TEST_F(StoredReturns, AHeadOfficeIsToldWhichReturnIsMissing) {
    Period().Insert("QAVDB1_TAX_RTN",
                    {{"BAN", kBan}, {"DATA_TP", "1"}, {"FLG_TMS", 5}, {"TOTAL_PAID_MK", "1"}});
    // The one stored return carries mark 1. That is enough for separate payment, but a
    // consolidated one still misses mark 2; an empty answer means that nothing is missing.
    EXPECT_EQ(GetMissingTotalPaidMk(kBan, FormKind::Form401, "1", PaidMode::Consolidated), "2");
    EXPECT_EQ(GetMissingTotalPaidMk(kBan, FormKind::Form401, "1", PaidMode::Separate), "");
    EXPECT_EQ(GetMissingTotalPaidMk(kBan, FormKind::Form401, "2", PaidMode::Separate), "2");
    EXPECT_EQ(GetMissingTotalPaidMk(kBan, FormKind::Form401, "0", PaidMode::Single), "");
}

}  // namespace
}  // namespace rules
