/*
 * Sums, changes or deletes the vouchers that match a condition, whose text is joined into the SQL
 * while its values are bound as parameters. Changing and deleting ask first and then share
 * Execute, which reports the outcome and returns it. Of an SQL error the user sees only that the
 * action failed; the log gets the message.
 */
#include "invoices/bulk_actions.h"

#include "common/amounts.h"
#include "common/log.h"
#include "common/work_period.h"
#include "database/data_module.h"
#include "platform/prompter.h"

namespace invoices {

namespace {

using database::dmQAV;

constexpr int kSumWidth = 14;

void ReportFailure(const QString& action, const platform::SqlError& error) {
    common::WriteLog(action + "失敗: " + error.Message());
    platform::ShowMessage(action + "失敗!!");
}

bool Execute(const QString& action, const QString& sql, const platform::SqlParams& params) {
    try {
        dmQAV().dbQavWin.Execute(sql, params);
    } catch (const platform::SqlError& error) {
        ReportFailure(action, error);
        return false;
    }
    platform::ShowMessage(action + "成功!!");
    return true;
}

}  // namespace

void ShowVoucherTotals(const database::SqlCondition& where) {
    try {
        const platform::SqlRows sums = dmQAV().dbQavWin.Query(
            "SELECT SUM(SALE_AMT_N12) AS AMT, SUM(BUSI_TAX_N10) AS TAX FROM QAVDB1_BUYSALE WHERE " +
                where.text,
            where.params);
        // A sum without GROUP BY yields one row even when no voucher matches, so front() is valid.
        platform::ShowMessage(QString("銷售額->%1 稅額->%2")
                                  .arg(common::FormatAmount(sums.front().Int("AMT")), kSumWidth)
                                  .arg(common::FormatAmount(sums.front().Int("TAX")), kSumWidth));
    } catch (const platform::SqlError& error) {
        ReportFailure("查詢", error);
    }
}

bool UpdateVouchers(const database::SqlCondition& where, const platform::SqlRow& changes) {
    // An empty set of changes is refused after the question, as it would give an UPDATE without
    // columns.
    if (!platform::MsgYesCancelDestructive("是否確認異動全部資料？") || changes.IsEmpty()) {
        return false;
    }
    // The join supplies all marks but the last: names A and B become "A = ?, B = ?".
    const QString sql =
        "UPDATE QAVDB1_BUYSALE SET " + changes.Names().join(" = ?, ") + " = ? WHERE " + where.text;
    // Marks are filled by position, so the new values must precede those of the condition.
    platform::SqlParams params = changes.Values();
    params.insert(params.end(), where.params.begin(), where.params.end());
    if (common::gDebugMode) {
        platform::ShowMessage(sql);
    }
    return Execute("異動", sql, params);
}

bool DeleteVouchers(const database::SqlCondition& where) {
    return platform::MsgYesCancelDestructive("是否確認刪除全部資料？") &&
           Execute("刪除", "DELETE FROM QAVDB1_BUYSALE WHERE " + where.text, where.params);
}

}  // namespace invoices
