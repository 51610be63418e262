/*
 * Runs the database move in its console form against a sandbox database that starts with one
 * agent, then checks the stored rows and the printed lines. A test writes an old table with
 * WriteAgents, calls Move and reads the result back through Agents. Stored rows carry over from
 * one Move to the next within a test, so each expectation builds on the runs before it, while the
 * printed lines start afresh with each run.
 */
#include "converters/db_move.h"

#include "converters/old_table.h"
#include "support/database_sandbox.h"

namespace converters {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class DbMove : public testing::Test, protected support::DatabaseSandbox {
protected:
    DbMove() { AddAgent("11111111", {{"AGENT_BAN_NM", "現有"}}); }

    void WriteAgents(const std::vector<QStringList>& rows) const {
        // The mixed case and the column "Unknown" do not match the target table; the rows must
        // still move.
        WriteOldTable(Path("old/qavdb1_agentcontact.db"), {"Agent_Ban_IDN", "Agent_Ban_NM", "Unknown"}, rows);
    }

    bool Move(const QStringList& more) {
        printed.clear();
        return RunDbMoveInConsole(QStringList{"-k", "1", "-s", Path("old")} + more,
                                  [this](const QString& line) { printed << line; });
    }

    QStringList Agents() {
        return Main().Texts(
            "SELECT AGENT_BAN_NM || ':' || COALESCE(AGENT_HSNCD, '') FROM QAVDB1_AGENTCONTACT ORDER BY "
            "AGENT_BAN_IDN");
    }

    QStringList printed;
};

TEST_F(DbMove, EachModeTreatsDuplicatesInItsOwnWay) {
    WriteAgents({{"11111111", "舊甲", "x"}, {"22222222", "舊乙", "x"}});
    EXPECT_TRUE(Move({"-m", "9", "-b", "1"}));
    // Mode 9 succeeds without writing rows: 22222222 is not stored yet and stays absent.
    EXPECT_THAT(Agents(), ElementsAre("現有:A"));
    EXPECT_TRUE(Move({"-m", "1"}));
    EXPECT_THAT(Agents(), ElementsAre("現有:A", "舊乙:"));
    EXPECT_TRUE(Move({}));
    // Without -m the duplicate takes the old name but keeps its A, as the old table has no
    // AGENT_HSNCD.
    EXPECT_THAT(Agents(), ElementsAre("舊甲:A", "舊乙:"));
    EXPECT_THAT(printed.last(2), ElementsAre("轉換更新筆數: 2", "資料庫轉換作業完成！"));
    EXPECT_TRUE(Move({"-m", "2", "-b", "1"}));
    // Mode 2 empties the table first, so the A is gone too.
    EXPECT_THAT(Agents(), ElementsAre("舊甲:", "舊乙:"));
    EXPECT_EQ(platform::ListFiles(Home() + "/DB", "QAV_MAIN_*.FDB").size(), 2);
}

TEST_F(DbMove, ARefusedRowIsNamedAndNeverCostsTheStoredOnes) {
    WriteAgents({{"22222222", "舊乙", ""}, {"123456789012345", "太長", ""}});
    EXPECT_FALSE(Move({"-m", "2"}));
    // After emptying, one refused row must bring the old content back, without 22222222.
    EXPECT_THAT(Agents(), ElementsAre("現有:A"));
    EXPECT_FALSE(Move({}));
    // Without emptying, the good row stays although the run as a whole fails.
    EXPECT_THAT(Agents(), ElementsAre("現有:A", "舊乙:"));
    const QStringList refused = printed.filter("資料無法轉換:");
    ASSERT_EQ(refused.size(), 1);
    const QString named = "AGENT_BAN_IDN=123456789012345 資料無法轉換:";
    // The longer size proves that a reason follows the colon.
    EXPECT_TRUE(refused[0].startsWith(named) && refused[0].size() > named.size()) << refused[0].toStdString();
    EXPECT_THAT(printed, Not(Contains("資料庫轉換作業完成！")));
}

TEST_F(DbMove, BadArgumentsAndBadTablesChangeNothing) {
    WriteAgents({{"22222222", "舊乙", ""}});
    const std::vector<std::pair<QStringList, QString>> cases{
        {{"-S", "x"}, "錯誤的參數: -S"},
        {{"-m", "5"}, "錯誤的參數值: -m 5"},
        {{"-t", "nowhere"}, "錯誤的目的檔路徑: -t nowhere"},
        {{"-k", "0"}, "注意！這個來源目錄"}};
    // Move already passes -k 1, so the last case is refused only if the later -k counts.
    for (const auto& [arguments, complaint] : cases) {
        EXPECT_FALSE(Move(arguments));
        EXPECT_TRUE(printed.first().startsWith(complaint)) << printed.first();
    }
    WriteAgents({});
    // An empty source must stop the run before mode 2 deletes the stored agent.
    EXPECT_FALSE(Move({"-m", "2", "-b", "1"}));
    EXPECT_THAT(printed, Contains("來源檔資料庫沒有資料，目的資料庫未變更。"));
    EXPECT_THAT(Agents(), ElementsAre("現有:A"));
    Write("old/qavdb1_agentcontact.db", "not a table");
    EXPECT_FALSE(Move({"-m", "2"}));
    EXPECT_TRUE(printed.last().startsWith("來源檔資料庫開啟發生錯誤:"));
    EXPECT_THAT(Agents(), ElementsAre("現有:A"));
}

}  // namespace
}  // namespace converters
