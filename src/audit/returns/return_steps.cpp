/*
 * Runs the declaration audit and the cross-check over a list of businesses and gathers the results
 * in an AuditRun. For each business the basic data is loaded first, and a Filing is built from it
 * that lives only for that one check. Successes and failures collect in the run, which then writes
 * the log and supplies the summary text. A cross-check that does not finish skips both.
 */
#include "audit/returns/return_steps.h"

#include "audit/audit_run.h"
#include "audit/returns/comparison.h"
#include "audit/returns/cross_check.h"
#include "audit/returns/declaration_audit.h"
#include "common/exceptions.h"
#include "common/program_registry.h"
#include "platform/prompter.h"

namespace audit {
namespace {

constexpr auto kWaiting = "媒體檔[%1]審核中...";

// The count check is skipped for a merged branch, whose invoices lie in the head office's file. A
// wrong count throws before the cross-check starts. An empty result of CrossCheck counts as a
// failure, and only a success adds the business to the ban set.
void CrossCheckBusiness(const Filing& filing, ReturnReports& reports, AuditRun& run) {
    if (!filing.IsMergedBranch() && !CheckTXTCnt(filing)) {
        throw common::ERtnErr(
            "『進銷項媒體檔筆數與統計資料檔不符，請檢查釐正後，再行申報。』\r\r"
            "勾稽審核失敗可能為：進銷項資料審核後有重大異常，請釐正進銷項資料後重新進行「進銷項資料審核」。");
    }
    if (CrossCheck(filing, reports).isEmpty()) {
        run.failures << "統編[" + filing.Ban() + "]審核失敗!";
    } else {
        run.successes << "勾稽審核成功.";
        common::AddBanSet(filing.Ban());
    }
}

}  // namespace

void AuditDeclarationFiles(const QString& folder, const QStringList& bans, ReturnReports& reports) {
    AuditRun run;
    const RunTexts texts{
        .waiting = kWaiting, .exception = "申報書資料審核[%1]出現Exception", .stoppable = true};
    run.ForEachBusiness(bans, texts, [&](const QString& ban) {
        const auto business = database::LoadBanRec(ban);
        if (!business) {
            run.failures << "統編：" + ban +
                                "\r營業人基本資料檔找不到此營業人資料,請先設定好基本資料再行審核";
        } else if (AuditDeclaration(Filing(folder, *business), reports, RefundNotice::Show)) {
            run.successes << ban;
        } else {
            run.failures << "申報書檔[" + ban + "]審核失敗！";
        }
    });
    // Log and summary do not depend on whether the loop ran to its end. The log gets the successes
    // here too, whereas the cross-check logs failures only.
    run.WriteRunLog(run.successes + run.failures);
    if (!run.IsEmpty()) {
        platform::MsgWarning(run.Summary("申報書資料審核"), kAuditCaption);
    }
}

QStringList CrossCheckFilings(const QString& folder, const QStringList& bans, ReturnReports& reports) {
    AuditRun run;
    QStringList abolished;
    const bool finished =
        run.ForEachBusiness(bans, {.waiting = kWaiting, .stoppable = true}, [&](const QString& ban) {
            const auto business = database::LoadBanRec(ban);
            if (!business) {
                run.failures << "選擇的統編(" + ban + "),查無基本資料,無法執行勾稽審核!";
                platform::MsgWarning(run.failures.last(), kAuditCaption);
            } else if (IsAbolishedOffice(business->HSN_CD, business->LOSN)) {
                abolished << ban;
                run.failures << "統編：" + ban + "\r，稅籍編號異常";
            } else {
                CrossCheckBusiness(Filing(folder, *business), reports, run);
            }
        });
    // A run that was not finished gives no list either, even if some businesses had already been
    // put on it.
    if (!finished || bans.isEmpty()) {
        return {};
    }
    run.WriteRunLog(run.failures);
    platform::MsgWarning(run.Summary("勾稽審核"), kAuditCaption);
    return abolished;
}

}  // namespace audit
