/*
 * Runs the audit of a made-up return and its cross-check against the statistics, and reads the
 * reports they would preview. The filing is written as audited when the fixture is built; a test
 * then alters the filing or the statistics, and only after that calls Run, which copies the files
 * to where the step looks.
 */
#include "audit/statistics_rows.h"
#include "audit/ui/screens.h"
#include "common/layouts/declaration.h"
#include "common/layouts/deduction.h"
#include "common/work_period.h"
#include "platform/files.h"
#include "support/caught_reports.h"
#include "support/made_up_filing.h"
#include "support/windows.h"

namespace audit {
namespace {

using support::kBan;
using support::Shows;

class ReturnSteps : public testing::Test, public support::DatabaseSandbox {
protected:
    ReturnSteps() { made.WriteAudited(); }

    /// Puts the filing into the folder that the chooser opens on, and picks it there.
    void Run(void (*step)()) const {
        for (const QString& name : platform::ListFiles(made.Folder(), "*")) {
            platform::CopyFile(made.Folder() + name, common::gDefaultPath + name);
        }
        support::OnNextDialog([](QWidget&) { support::Type(" \n"); });
        step();
    }

    // Takes the sandbox through the base class, which is complete before any member is built.
    support::MadeUpFiling made{*this, rules::FormKind::Form403, kBan, {{"DCRD_MK", "Y"}}};
    support::CaughtReports caught;
};

// One wrong value in each layout gives one report each, the schedule's first. The declaration may
// carry a single star, so the wrong schedule value must not mark a box there.
TEST_F(ReturnSteps, TheAuditStarsTheWrongBoxAndTheWrongScheduleFields) {
    made.Change(common::kDeclarationLayout, "SALE_AMT_TOTAL", 133'401);
    made.Change(common::kDeductionLayout, "SJXMP_RTN_FA_N_TAX", 7);
    Run(RunQav220);

    ASSERT_EQ(caught.previewed.size(), 2);
    EXPECT_TRUE(Shows(caught.previewed[0], "|43|0|0|0*|0*|7*|0|"));
    EXPECT_TRUE(support::PdfText(caught.previewed[1]).contains("133401*"));
    EXPECT_EQ(support::PageText(caught.previewed[1]).count('*'), 1);
    EXPECT_TRUE(Shows(caught.previewed[1], "虛構測試股份有限公司"));
    support::Snapshot(caught.previewed[0], "schedule_errors");
    support::Snapshot(caught.previewed[1], "declaration_errors");
}

TEST_F(ReturnSteps, TheCrossCheckSetsTheStatisticsBesideTheDeclaration) {
    AddToStatistics({.BAN = kBan, .FORMAT_CD = "33", .LEVY_TP = "1", .TXL_S_AMT = 20, .XMP_AMT = 3});
    Run(RunQav230);

    ASSERT_EQ(caught.previewed.size(), 1);
    const reports::Document& report = caught.previewed[0];
    EXPECT_TRUE(Shows(report, "|-(33+34)|20*|0*|0|0|0|0|3*|0*|"));
    // Statistics stand left of the declaration. The return of 20 makes 119980 against 120000,
    // starred as different, and its 3 makes 13397 against 13400.
    EXPECT_TRUE(Shows(report, "|119980*|120000*|10000|10000|13397|13400|"));
    EXPECT_TRUE(Shows(report, "|(21+26)|40000|40000|2000|2000|"));
    EXPECT_TRUE(Shows(report, "|銷項發票分數：2|"));
    support::Snapshot(report, "comparison");
}

}  // namespace
}  // namespace audit
