/*
 * Checks the calculations and input rules behind the supplements to a return. Vouchers are
 * imported into apportionment cells, whose formulas must then hold at the ratio they were imported
 * with. Taxes on foreign services are compared with amount, rate and ratio, and adjustment dates
 * go through their checks one after another. The first two tests share a helper that turns a list
 * of formulas into the cell of the first broken one.
 */
#include "declarations/adjustment_entry.h"
#include "declarations/apportionment.h"
#include "declarations/foreign_services.h"
#include "declarations_fixture.h"

namespace declarations {
namespace {

using SupplementsTest = DeclarationsTest;

// Searches in list order for a formula whose holds is false, so an empty result means that all of
// them hold.
QString FirstFailure(const Formulas& formulas) {
    const auto failed = std::ranges::find(formulas, false, &Formula::holds);
    return failed == formulas.end() ? QString() : failed->focusCell;
}

TEST_F(SupplementsTest, TheImportSortsVouchersByKindAndUseAndRoundsEachOne) {
    int serial = 0;
    const auto add = [&](const char* format, const char* kind, const char* use, int amount, int tax,
                         const QString& ban = kBan) {
        Period().Insert("QAVDB1_BUYSALE", {{"BAN", ban},
                                           {"SERIAL_NO_N7", ++serial},
                                           {"FORMAT_CD", format},
                                           {"LEVY_TP", "1"},
                                           {"CREDIT_DED_CD", kind},
                                           {"DEDU_CODE", use},
                                           {"SALE_AMT_N12", amount},
                                           {"BUSI_TAX_N10", tax}});
    };
    // These two make up INVO_PE_TAX: 1000 + 5 = 1005. The next two rows must stay out of it, one
    // for its kind 3 and one for its other BAN.
    add("21", "1", "2", 20'000, 1000);
    add("26", "1", "2", 100, 5);
    add("21", "3", "2", 100, 5);
    add("21", "1", "2", 100, 5, support::kAgentBan);
    // A voucher may come without tax. The four rows of formats 22 and 27 must add 100 to the 200
    // of the QAVDB1_MOTOPRS row, which gives OTH_PE_TAX 300.
    add("22", "1", "1", 1050, 0);
    add("22", "1", "1", 1050, 48);
    add("27", "1", "1", 11, 0);
    add("27", "1", "1", 11, 0);
    add("23", "2", "1", 140, 7);
    add("28", "2", "3", 180, 9);
    Period().Insert("QAVDB1_MOTOPRS",
                    {{"BAN", kBan}, {"SERIAL_NO_N7", 1}, {"DEDU_CODE", "1"}, {"PT_CRD_PURCHS", 200}});
    Period().Insert(
        "QAVDB1_AUC_EVIDENCE",
        {{"BAN", kBan}, {"ITEM_NO", 1}, {"CREDIT_DED_CD", "2"}, {"DEDU_CODE", "1"}, {"PRS_TAX", 30}});

    ScheduleCells cells = ImportApportionment(kBan, 30);
    for (const int line : kVoucherLines) {
        EXPECT_EQ(FirstFailure(LineFormulas(cells, line, 30)), "");
    }
    // Another ratio must hold too when import and check agree on it. Cells imported at 30 and
    // checked at 31 must fail, which proves that the formulas really use the ratio.
    EXPECT_EQ(FirstFailure(LineFormulas(ImportApportionment(kBan, 50), 29, 50)), "");
    EXPECT_EQ(FirstFailure(LineFormulas(cells, 29, 31)), "SJXMP_INV_PE_TAX");

    // Dropping the zero cells keeps the expected list short, yet a stray amount in an unlisted
    // cell still fails the comparison.
    std::erase_if(cells, [](const auto& cell) { return cell.second == 0; });
    // At ratio 30, 301 of the 1005 is not creditable and 704 is. Assets come to 30 + 9 - 7 = 32,
    // since returns are subtracted. PT_CRD_PURCHS is the creditable sum 300 + 704 + 23 = 1027.
    EXPECT_EQ(cells, (ScheduleCells{{"INVO_PE_TAX", 1005},      {"SJXMP_INV_PE_TOT", 1005},
                                    {"SJXMP_INV_PE_TAX", 704},  {"SJXMP_INV_PE_N_TAX", 301},
                                    {"OTH_PE_TAX", 300},        {"MJTXL_OTH_PE_TAX", 300},
                                    {"OTH_FA_TAX", 30},         {"MJTXL_OTH_FA_TAX", 30},
                                    {"CS_COLL_FA_TAX", 9},      {"MJXMP_CS_COLL_FA_N_TAX", 9},
                                    {"RTN_FA_TAX", 7},          {"MJTXL_RTN_FA_TAX", 7},
                                    {"PE_TAX_TOT", 1305},       {"MJTXL_PE_TAX", 300},
                                    {"SJXMP_PE_TAX_TOT", 1005}, {"SJXMP_PE_TAX", 704},
                                    {"SJXMP_PE_N_TAX", 301},    {"FA_TAX_TOT", 32},
                                    {"MJTXL_FA_TAX", 23},       {"MJXMP_FA_N_TAX", 9},
                                    {"PT_CRD_PURCHS", 1027}}));
}

// With ratio 40, 1% of 10,000 comes to 40, so 41 is one dollar off and passes while 42 is two off
// and fails. The MJXMP cells take no ratio: 2% of 1000 is 20.
TEST_F(SupplementsTest, ATaxOnForeignServicesMayBeADollarOff) {
    const struct {
        const char* amountCell;
        int amount;
        const char* taxCell;
        int tax;
        bool passes;
    } cases[] = {
        {"MJXMP_IM_SRV_AMT", 150, "MJXMP_IM_SRV_TAX", 1, true},
        {"MJXMP_IM_SRV_AMT", 150, "MJXMP_IM_SRV_TAX", 0, false},
        {"MJXMP_IM_SRV_B_AMT", 1000, "MJXMP_IM_SRV_H_TAX", 20, true},
        {"SJXMP_IM_SRV_AMT", 10'000, "SJXMP_IM_SRV_TAX", 41, true},
        {"SJXMP_IM_SRV_AMT", 10'000, "SJXMP_IM_SRV_TAX", 42, false},
        {"SJXMP_IM_SRV_F_AMT", 10'000, "SJXMP_IM_SRV_L_TAX", 200, true},
    };
    for (const auto& each : cases) {
        ScheduleCells cells = BlankSchedule();
        // The totals are set equal to the single amount and tax, so that the sums hold and a
        // failure can come only from the tax formula under test.
        cells[kPaymentsCell] = cells[each.amountCell] = each.amount;
        cells[kTaxPayableCell] = cells[each.taxCell] = each.tax;
        EXPECT_EQ(FirstFailure(ForeignServiceFormulas(cells, 40, database::dmQAV().taxRates)),
                  each.passes ? "" : each.amountCell)
            << each.taxCell << each.tax;
    }
}

TEST_F(SupplementsTest, AdjustmentDatesLieBetweenLastAprilAndTheWorkPeriod) {
    // The fields are begin year, begin month, opening date, data year and data month. The accepted
    // case sits on a limit: opening on 1120430 still falls in begin month 11204, while 1120501 is
    // refused. The work period ends at 11302, so 11303 is already too late.
    const std::pair<AdjustmentDates, const char*> cases[] = {
        {{"112", "04", "1120430", "113", "02"}, ""},
        {{"12", "04", "1000101", "113", "02"}, "必須為3位數字"},
        {{"111", "04", "1000101", "113", "02"}, "必須等於申報年或申報年-1"},
        {{"112", "13", "1000101", "113", "02"}, "[所屬起月]有誤"},
        {{"112", "03", "1000101", "113", "02"}, "應大於等於4月"},
        {{"112", "04", "1120230", "113", "02"}, "開業日期有誤"},
        {{"112", "04", "1120501", "113", "02"}, "開業日期不應大於"},
        {{"112", "04", "1000101", "113", "2"}, "[所屬月]有誤"},
        {{"112", "06", "1000101", "112", "04"}, "[所屬起年月]不可大於[資料所屬年月]"},
        {{"113", "03", "1000101", "113", "04"}, "[所屬起年月]不可大於[所屬迄年月]"},
        {{"112", "04", "1000101", "113", "03"}, "[資料所屬年月]不可大於[所屬迄年月]"},
    };
    for (const auto& [dates, expected] : cases) {
        QStringList messages{dates.CheckBeginYear(), dates.CheckBeginMonth(), dates.CheckOpeningDate(),
                             dates.CheckDataMonth(), dates.CheckOrder()};
        // Passed checks return empty texts. Once these are gone, the first message left is the one
        // compared, so the order of the calls above decides which error counts when a case breaks
        // several rules.
        messages.removeAll("");
        // An empty expected text means that no check may complain. The next line alone would not
        // show this, because every string contains the empty one.
        EXPECT_EQ(messages.isEmpty(), *expected == 0) << expected;
        EXPECT_TRUE(messages.value(0, "").contains(expected)) << expected;
    }
}

}  // namespace
}  // namespace declarations
