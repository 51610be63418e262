/*
 * Audits the invoice, used-vehicle and auction files of the requested businesses and sums up the
 * run. `RunQav210` lets `AuditRun` loop over the BANs; `AuditBusiness` looks up the business and
 * turns the verdict of `AuditFiles` into a success or failure line. From these lines come the run
 * log, the outcome and the summary. The interactive and the console entry share this path and
 * differ in how messages reach the user.
 */
#include "audit/invoice_audit.h"

#include "audit/audit_run.h"
#include "audit/invoices/auction_audit.h"
#include "audit/invoices/invoice_file_audit.h"
#include "audit/invoices/used_vehicle_audit.h"
#include "common/audit_marks.h"
#include "common/identity.h"
#include "common/layouts/vouchers.h"
#include "common/log.h"
#include "common/media_lines.h"
#include "common/settings_files.h"
#include "common/work_period.h"
#include "platform/log_prompter.h"

namespace audit {

namespace {

using common::AuditedFile;
using common::WriteLog;

/// One run of the step.
class TDMQAVWD210 {
public:
    // `request` is kept by reference and must outlive this object.
    TDMQAVWD210(const InvoiceAuditRequest& request, bool console) : request_(request), console_(console) {}

    InvoiceAuditOutcome RunQav210() {
        common::ReadOwnerPath(common::kUpLoadPathIndex);  // Refreshes the switch for the marks.
        const RunTexts texts = {
            .waiting = "進銷項資料[%1]審核中...\n\r審核條件略為修改，審核時間加長，請耐心等候。",
            .exception = "進銷項資料[%1]出現Exception",
            .console = console_};
        // The result can be ignored: because `texts.exception` is set, a business that throws
        // leaves a failure line, and that alone keeps `passed` false.
        run_.ForEachBusiness(request_.bans, texts, [this](const QString& ban) { AuditBusiness(ban); });
        if (!run_.IsEmpty()) {
            WriteRunLog();
        }
        // A run without a single line, as with an empty list of BANs, is not completed, nor is one
        // that was stopped. A completed run may still have failures; `passed` excludes those.
        outcome_.completed = !run_.IsEmpty() && !platform::gStopFlag;
        outcome_.passed = outcome_.completed && run_.failures.isEmpty();
        if (outcome_.completed) {
            ShowSummary();
        }
        return outcome_;
    }

private:
    void AuditBusiness(const QString& ban) {
        // The BAN becomes part of file names, and the console's comes from outside.
        const auto business = common::IsEightDigits(ban) ? database::LoadBanRec(ban) : std::nullopt;
        if (!business) {
            run_.failures << UnknownBusinessText(ban);
            // The box shows the line just appended, so the append has to come first. The console
            // gets a shorter text without the advice on what to set up.
            platform::MsgWarning(console_ ? "查無統編：" + ban : run_.failures.last(), kAuditCaption);
        } else if (AuditFiles(*business)) {
            run_.successes << "進銷項資料[" + ban + "]審核成功";
        } else {
            run_.failures << "進銷項資料[" + ban + "]審核異常";
        }
        // Logged for an unknown business too, but not when the audit throws, as the exception goes
        // straight to `ForEachBusiness`.
        WriteLog(ban + "審核完畢");
    }

    /// True when no file has any finding.
    bool AuditFiles(const rules::TBanRec& business) {
        if (common::ReadOwnerPathInt("Log_LOSN") == 1) {
            WriteLog("稅籍編號:" + business.LOSN + "(" + business.BAN + ")");
        }
        // Whatever happens from here on, only a file that passes now has a mark.
        for (const AuditedFile kind : {AuditedFile::Invoice, AuditedFile::UsedCar, AuditedFile::Auction}) {
            common::DeleteAuditCrc(business.BAN, kind);
        }
        const BusinessAudit audit = {request_.folder, rules::LoadRuleContext(business), console_,
                                     request_.preview};
        // These flags decide below which checks run and whether the business counts as empty. The
        // invoice check does not depend on them and is called even for an empty file.
        const bool hasInvoices = !common::IsEmptyMediaFile(audit.PathOf(common::kInvoiceLayout));
        const bool hasVehicles = !common::IsEmptyMediaFile(audit.PathOf(common::kUsedVehicleLayout));
        const bool hasAuctions = !common::IsEmptyMediaFile(audit.PathOf(common::kAuctionLayout));

        InvoiceFileResult invoices = CheckBuySaleFile(audit);
        // Gathered for the caller, as the notice about such numbers lists all businesses together
        // after the run.
        if (invoices.abolishedOffice) {
            WriteLog("統編:" + business.BAN + "，稅籍編號異常");
            outcome_.abolishedOffices << business.BAN;
        }
        Verdict verdict = invoices.verdict;
        // The vehicle vouchers need the sales of the invoice file, so a blocked invoice file skips
        // their check altogether.
        if (hasVehicles && verdict != Verdict::Blocked) {
            // The vouchers are checked against the sales alone: the file goes before theirs is read.
            const SalesIndex sales(invoices.file.value());
            invoices.file.reset();
            // The worst verdict wins, so a clean vehicle file cannot cover up findings in the
            // invoices. This relies on the enumerators of `Verdict` being ordered from `Clean`
            // upwards.
            verdict = std::max(verdict, CheckUsedCarFile(audit, sales));
        }
        // For the path that skipped the vehicle check: the invoice file is not needed any more and
        // need not stay in memory during the auction check.
        invoices.file.reset();
        // After a stop the auction file is left out, and the verdict reached so far stands.
        if (hasAuctions && !platform::gStopFlag) {
            // Auction vouchers may be all that a business has to file.
            verdict = std::max(verdict, CheckAuctionFile(audit, verdict != Verdict::Blocked || !hasInvoices));
        }
        // An abolished office keeps the business out of the empty ones even when both files are
        // empty, so that it still shows up as abnormal.
        if (!hasInvoices && !hasVehicles && !invoices.abolishedOffice) {
            ++emptyFiles_;
        }
        // Any verdict but `Clean` makes the business a failure, even one that does not block.
        return verdict == Verdict::Clean;
    }

    void WriteRunLog() const {
        const QStringList head = {"「進銷項資料檔審核錯誤清單」請至以下路徑查看", common::gDefaultPath, ""};
        const QStringList allClean = {"本次進銷項資料檔審核均無誤", "[*****錯誤總筆數*****]：        0  筆"};
        // Successes are not listed. The heading comes first in both cases, so the log is written
        // for any run that has a line.
        run_.WriteRunLog(head + (run_.failures.isEmpty() ? allClean : run_.failures));
    }

    void ShowSummary() const {
        const auto count = [](const char* label, qsizetype businesses) {
            return QString("%1 %2 家\r\n").arg(label).arg(businesses);
        };
        const qsizetype failures = run_.failures.size();
        // The empty ones are taken out of the abnormal count so that the figures add up. With 5
        // successes and 3 failures, 1 of them empty, the lines read 8, 5, 2 and 1.
        const QString summary = count("進銷項資料審核件數有", run_.successes.size() + failures) +
                                count("成功件數", run_.successes.size()) +
                                count("異常件數", failures - emptyFiles_) + count("空檔件數", emptyFiles_) +
                                "記錄檔位置：" + run_.RunLogName() + "\r\n審核結果檔位置：" +
                                common::gDefaultPath;
        // The offer to open the run log is made only when someone is there to answer and there are
        // failures to read about.
        if (console_ || failures == 0) {
            platform::MsgWarning(summary, kAuditCaption);
        } else if (platform::MsgYesNo(summary + "\r\r\n是否開啟紀錄檔?", kAuditCaption)) {
            platform::ShowFile(run_.RunLogName());
        }
    }

    const InvoiceAuditRequest& request_;
    const bool console_;
    AuditRun run_;
    InvoiceAuditOutcome outcome_;
    /// These count among the failures, but the summary shows them apart.
    int emptyFiles_ = 0;
};

}  // namespace

InvoiceAuditOutcome AuditInvoiceFiles(const InvoiceAuditRequest& request) {
    // Notices about abolished offices are left to the caller, who finds the BANs in the outcome.
    return TDMQAVWD210(request, false).RunQav210();
}

InvoiceAuditOutcome RunQav210InConsole(const QString& folder, const QString& ban) {
    // Messages go to the program log for as long as `scope` lives. `log` is declared first so that
    // it is destroyed after the scope that refers to it.
    platform::LogPrompter log([](const QString& text) { WriteLog(text); });
    const platform::PrompterScope scope(log);
    LogInvoiceAuditStart();
    // A named variable, because the audit object keeps a reference to it. The BAN is trimmed,
    // since surrounding blanks would fail the check for eight digits.
    const InvoiceAuditRequest request = {.folder = folder, .bans = {ban.trimmed()}};
    InvoiceAuditOutcome outcome = TDMQAVWD210(request, true).RunQav210();
    if (!outcome.abolishedOffices.isEmpty()) {
        WriteLog(AbolishedOfficeNotice(outcome.abolishedOffices));
    }
    return outcome;
}

// `AuditInvoiceFiles` does not write these lines itself; its caller has to call this first if they
// are wanted.
void LogInvoiceAuditStart() {
    for (const char* line : {"RunQav210_1", "<建立錯誤檔預覽表單>", "RunQav210_2"}) {
        WriteLog(line);
    }
}

}  // namespace audit
