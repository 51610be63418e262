/*
 * Checks the statistics report against rows put straight into the period's table, with no audit
 * run. ShowStatistics opens a dialog for the business and then previews the report, which is
 * caught instead of shown. The figures are chosen so that sums, deductions and marks can each be
 * told apart in the printed lines.
 */
#include "audit/statistics_table.h"
#include "audit/ui/screens.h"
#include "common/settings_files.h"
#include "support/caught_reports.h"
#include "support/database_sandbox.h"
#include "support/drawn_bars.h"
#include "support/windows.h"

namespace audit {
namespace {

using support::kBan;

class StatisticsReport : public testing::Test {
protected:
    StatisticsReport() { sandbox.AddBusiness(); }

    /// `key` is format, levy type, deduction code and customs mode, separated by "/".
    void Add(const QString& key, const StatFigures& figures) {
        // Parts missing from the key are stored empty: "31/1" has neither deduction code nor
        // customs mode, and "31/2//1" has only the latter. The one count serves for both records
        // and invoices.
        sandbox.Period().Insert("QAVDB2_STAT", {{"BAN", kBan},
                                                {"DATA_YYMM_X5", support::kPeriod},
                                                {"FORMAT_CD", key.section('/', 0, 0)},
                                                {"LEVY_TP", key.section('/', 1, 1)},
                                                {"CREDIT_DED_CD", key.section('/', 2, 2)},
                                                {"PCTS_MODE", key.section('/', 3, 3)},
                                                {"SP_TAX_RATE", ""},
                                                {"INCLUDE_TAX", "0"},
                                                {"P_S_ITEM_NUMS", figures.count},
                                                {"INVO_NUMS", figures.count},
                                                {"TXL_S_AMT", figures.amount},
                                                {"TXL_TAX", figures.tax},
                                                {"ZTX_AMT", figures.zeroRate},
                                                {"XMP_AMT", figures.exempt}});
    }

    support::DatabaseSandbox sandbox;
    support::CaughtReports caught;
};

TEST_F(StatisticsReport, ShowsEachFormatWithItsMarksAndTotals) {
    Add("21/1/1", {2, 5000, 0});
    Add("22/1/1", {5, 3000, 150});
    // Printed on its own as @221 and taken off format 22: 5 less 2 gives 3 invoices, 3,000 less
    // 1,000 gives 2,000, and 150 less 50 gives 100.
    Add("99/1/1", {2, 1000, 50});
    Add("AU/1/2", {1, 400, 20});
    Add("23/1/1", {1, 200, 10});
    Add("21/1/3", {4, 10000, 500});
    Add("23/1/3", {1, 1000, 50});
    Add("31/1", {7, 100000, 4800});
    Add("32/1", {3, 100000, 4950});
    Add("37/1", {1, 1234567, 308642});
    Add("31/2//1", {.count = 1, .zeroRate = 700});
    Add("31/2//2", {.count = 1, .zeroRate = 9000});
    Add("33/2", {.count = 2, .zeroRate = 300});
    // Blank and voided numbers appear only in the closing counts of 40 and 2, not in the 9
    // invoices of format 31 or the total of 15.
    Add("31/D", {40});
    Add("35/F", {2});
    // With a current business set, Return alone is enough in the dialog; the test below sets none,
    // and its first Enter is told the number is empty.
    common::SetCurrBan(kBan);
    support::OnNextDialog([](QWidget& window) {
        support::Snapshot(window, "statistics_dialog");
        const support::DrawnBars bars =
            support::MeasureBars(window, support::Child<QLabel>(window, "plSelectAll"),
                                 support::Child<QListWidget>(window, "clbSelectBAN"));
        EXPECT_EQ(bars.line.size(), 2U);
        // Equal positions mean that the header's columns stand over those of the list.
        EXPECT_EQ(bars.line, bars.header);
        support::Press(Qt::Key_Return);
    });
    ShowStatistics();

    const reports::Document& report = caught.previewed.at(0);
    support::Snapshot(report, "statistics");
    EXPECT_TRUE(support::IsReadable(report));
    // Returns add to the counts but come off the amounts. For purchases 2+3+1+2+1 is 9, while
    // 5,000+2,000+1,000+400 less 200 is 8,200. Deduction code 3 likewise has 4+1 invoices and
    // 10,000 less 1,000.
    for (const char* line :
         {"|(21)|2|5,000|*|(22)|3|2,000|100|(-23)|1|200|10|(-24)|",
          "|(@221)|2|1,000|50|(#222)|1|400|20|合計|9|8,200|160|",
          "|(31)|9|100,000|4,800|9,000|700|*|(32)|3|100,000|4,950|(-33)|2|300|",
          "|(37)|1|1,234,567|308,642|(-38)|合計|15|1,434,567|318,392|9,000|700|銷貨退回及折讓合計|-300|進項|",
          "|3|5|9,000|450|4|空白|合計|5|9,000|450|", "銷項使用發票數：13(", "|聯絡人電話：(02)00000001|",
          "銷項空白發票數：40\n銷項作廢發票數：2|"}) {
        EXPECT_TRUE(support::Shows(report, line));
    }
}

// Enter on the empty box and then on a number without statistics must each give a message and keep
// the dialog open, until Escape leaves it.
TEST_F(StatisticsReport, ABusinessWithoutStatisticsGetsAMessageAndNoPreview) {
    support::OnNextDialog([](QWidget&) {
        support::Type(QString("\n") + kBan + "\n");
        support::Press(Qt::Key_Escape);
    });
    ShowStatistics();
    EXPECT_TRUE(sandbox.prompter.Saw("統一編號不可為空!") && sandbox.prompter.Saw("未執行進銷審核"));
    EXPECT_TRUE(caught.previewed.empty());
}

}  // namespace
}  // namespace audit
