/*
 * Tries the checks of the basic data on single rows, without any form. A completeness check gives
 * back its first finding, whereas the number checks collect one finding for each wrong column.
 * Messages are compared with the texts of the error code table, which is why even the tests that
 * store no business open a sandbox.
 */
#include "basicdata/agent_checks.h"
#include "basicdata/applicant_checks.h"
#include "database/applicants.h"
#include "database/codes.h"
#include "support/database_sandbox.h"

namespace basicdata {
namespace {

using database::GetErrorText;
using database::SqlRow;
using support::kBan;

QStringList ColumnsOf(const Findings& findings) {
    QStringList columns;
    for (const Finding& finding : findings) {
        columns << finding.column;
    }
    return columns;
}

TEST(ApplicantChecks, StopAtTheFirstGapButListEveryWrongNumber) {
    support::DatabaseSandbox sandbox;
    sandbox.AddBusiness();
    // Keeps the stored, complete row and applies the changes to a copy, so no case sees those of
    // another.
    const auto changed = [stored = *database::FilterApplyerByBan(kBan)](const SqlRow& changes) {
        SqlRow row = stored;
        for (const QString& column : changes.Names()) {
            row.Set(column, changes.Value(column));
        }
        return row;
    };
    // In the second case both the name and DECLNT are empty, yet the name alone is reported. Its
    // full-width space counts as blank.
    const std::pair<SqlRow, std::optional<Finding>> cases[] = {
        {{}, std::nullopt},
        {{{"RESP_NM_X30", "　"}, {"DECLNT", ""}},
         Finding{"RESP_NM_X30", "負責人姓名" + GetErrorText("ERR2107")}},
        {{{"DECL_MK", "2"}}, Finding{"DECLNT_CER", "委託申報證書(登錄)字號" + GetErrorText("ERR2107")}},
        {{{"VAT_LOSN_X9", "123"}}, Finding{"VAT_LOSN_X9", GetErrorText("ERR2103")}},
    };
    for (const auto& [changes, finding] : cases) {
        EXPECT_EQ(CheckApplicantIsComplete(changed(changes), false), finding);
    }
    EXPECT_EQ(ColumnsOf(CheckApplicantNumbers(changed({}))), QStringList());
    const SqlRow wrong =
        changed({{"BAN", "12345678"}, {"AGENT_BAN_IDN", "1"}, {"DECLNT_IDN", kBan}, {"DECLNT_TEL_NO", "x"}});
    EXPECT_EQ(ColumnsOf(CheckApplicantNumbers(wrong)),
              QStringList({"BAN", "AGENT_BAN_IDN", "DECLNT_IDN", "DECLNT_TEL_NO"}));
}

TEST(ApplicantChecks, ABranchNeedsAHeadOfficeThatPaysForIt) {
    support::DatabaseSandbox sandbox;
    sandbox.AddBusiness();
    EXPECT_EQ(CheckHeadOffice("").message, "[總機構統編]" + GetErrorText("ERR2107"));
    EXPECT_EQ(CheckHeadOffice(support::kAgentBan).message, "[總機構統編]" + GetErrorText("ERR2100"));
    // The business exists but does not pay for branches: the message is set and the head office is
    // returned all the same.
    EXPECT_EQ(CheckHeadOffice(kBan).message, GetErrorText("ERR2005"));
    EXPECT_TRUE(CheckHeadOffice(kBan).headOffice);
}

TEST(ApplicantChecks, KnowTheRenumberedDistricts) {
    // The values lie on both sides of the limits: for county C the range runs from 011700000 to
    // 012199999, both included, and the 42 numbers count for H but not for A.
    const std::tuple<QString, QString, bool> cases[] = {
        {"H", "421234567", true}, {"A", "421234567", false}, {"C", "011699999", false},
        {"C", "011700000", true}, {"C", "012199999", true},  {"C", "012200000", false},
    };
    for (const auto& [county, losn, renumbered] : cases) {
        EXPECT_EQ(CheckHSN_LOSN(county, losn), renumbered) << losn.toStdString();
    }
    EXPECT_FALSE(CheckHSN_LOSN2(""));
}

TEST(AgentChecks, AcceptAPersonAndReportEachWrongField) {
    const support::DatabaseSandbox sandbox;
    SqlRow agent{{"AGENT_BAN_IDN", "A123456789"}, {"AGENT_BANTEL_NO", "1"}, {"AGENT_CONTACTTEL_NO", "2"}};
    EXPECT_EQ(ColumnsOf(CheckAgent(agent)), QStringList());
    // A123456780 differs from the accepted number in its check digit alone.
    agent = {{"AGENT_BAN_IDN", "A123456780"}, {"AGENT_BANTEL_NO", "x"}, {"AGENT_CONTACTTEL_NO", "y"}};
    EXPECT_EQ(ColumnsOf(CheckAgent(agent)), agent.Names());
}

}  // namespace
}  // namespace basicdata
