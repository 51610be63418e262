/*
 * Runs one agent's batch upload. RunQav280 lets a run start only after the version check, the
 * user's consent and a valid choice of agent and clients. The run then asks for the certificate,
 * audits and packs the clients one by one, and gathers the record of each accepted one in
 * `accepted_`. Those records go out together in a single engine run. Cancelling reaches the loop
 * through the global `gStopFlag`, which the wait window's handler sets and which is read between
 * clients and after each audit.
 */
#include "audit/returns/cross_check.h"
#include "common/log.h"
#include "common/text.h"
#include "common/work_period.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/progress.h"
#include "upload/engine.h"
#include "upload/last_upload.h"
#include "upload/packages/package_files.h"
#include "upload/steps/preparation.h"
#include "upload/steps/steps.h"
#include "upload/work_files.h"

namespace upload {
namespace {

// 50 clients go through; 51 are refused as a whole, with nothing audited.
constexpr int kBatchLimit = 50;

constexpr char kNotice[] =
    "1.使用整批申報上傳作業之前，請先申請代理人的\r   簡化認證帳號密碼或工商憑證IC卡或自然人憑證\r   "
    "IC卡。\r\r"
    "2.若您要代理申報的案件有應納稅額，需依所輸入\r   繳稅方式進行繳稅後，再進行上傳作業。\r\r"
    "3.依稅捐稽徵法21條規定，未於規定期限內申報（\r   次期開始15日內，申報截止日如適逢假日順延）\r"
    "   者，核課期間7年。";

/// The batch upload step: one agent's run, with its own log.
class TDMQAVWD280 {
public:
    TDMQAVWD280(const StepContext& context, ChosenFilings batch)
        : context_(context),
          batch_(std::move(batch)),
          sweep_(batch_.agent),
          logFile_(common::gLogPath + "Batch" + platform::Now().toString("yyyyMMddHHmmss") + ".log") {}

    void Run() {
        platform::WriteFile(logFile_, {});
        Log("< 整批申報作業開始 >");
        Log("代理人統編：" + batch_.agent);
        Log("本次選取之代理申報案件件數：" + QString::number(batch_.bans.size()));
        // Asked before any audit, so a cancel here costs no work. The argument true adds the
        // citizen card to the choices.
        const std::optional<CertKind> kind = context_.dialogs.AskCertType(true);
        if (!kind) {
            return;
        }
        // Called once for the agent, ahead of the loop; the single upload calls it for each
        // business instead.
        DeleteBanUploadFiles(batch_.agent);
        // On false nothing is sent, not even for the clients already accepted.
        if (!PrepareAll()) {
            return;
        }
        Log("審核無誤之代理申報案件件數：" + QString::number(accepted_.size()));
        if (accepted_.empty()) {
            platform::ShowMessage("所有媒體檔審核失敗！");
        } else {
            Send(*kind);
        }
        // The log is opened for the user only after a wrong filing frequency. Other refusals have
        // shown a message or stand in the log alone.
        if (anyWrongFrequency_) {
            platform::ShowFile(logFile_, "整批申報審核記錄");
        }
    }

private:
    void Log(const QString& text) const { common::WriteLog(logFile_, text); }

    /// False when the whole batch is off. When the user stops it, those accepted so far are still sent.
    bool PrepareAll() {
        // The flag is global and outlives a run; without the reset, an earlier cancel would end
        // this batch before its first client.
        platform::gStopFlag = false;
        // A Progress, so that the audits and the packing inside it leave its window as they found it.
        platform::Progress wait({.text = AuditingText(batch_.bans.value(0)),
                                 .maximum = batch_.bans.size(),
                                 .onCancel = StopCheck});
        for (qsizetype index = 0; index < batch_.bans.size(); ++index) {
            const QString& ban = batch_.bans[index];
            wait.SetText(AuditingText(ban));
            wait.ShowPosition(index + 1);
            // Leaving the loop still returns true. With five clients and a stop noticed before the
            // third, the first two are sent if they were accepted.
            if (platform::gStopFlag) {
                break;
            }
            if (!Prepare(ban)) {
                return false;
            }
        }
        return true;
    }

    /// False when the whole batch is off.
    bool Prepare(const QString& ban) {
        // Comes before the first check, so that a client refused further down is registered as
        // well.
        sweep_.Add(ban);
        const std::optional<audit::Filing> filing = OpenFiling(batch_.folder, ban);
        if (!filing) {
            return true;
        }
        // Refuses this client only; the batch goes on, and the flag makes Run show the log at the
        // end.
        if (IsWrongFrequency(*filing)) {
            Log("媒體檔[" + ban + "]" + kWrongFrequencyText + kWrongFrequencyAdvice);
            anyWrongFrequency_ = true;
            return true;
        }
        const QStringList files = audit::CrossCheck(*filing, context_.reports);
        Log("媒體檔[" + ban + (files.isEmpty() ? "]審核錯誤." : "]審核無誤."));
        // An empty list means that the audit failed. The flag is read again because the user can
        // cancel during the audit, and that client must then not be packed.
        if (files.isEmpty() || platform::gStopFlag) {
            return true;
        }
        // The one refusal that ends the whole batch; the others return true and cost only their
        // own client.
        if (!CheckZeroRateUnchanged(*filing)) {
            return false;
        }
        Pack(*filing, files);
        return true;
    }

    void Pack(const audit::Filing& filing, const QStringList& files) {
        MakeBatchBigPackage(files, filing.Business());
        SaveUploadPath(batch_.folder);
        // BuildRecords is not reached when the template cannot be copied. Either failure leaves
        // `application` empty and ends in the same refusal, so the client never enters
        // `accepted_`.
        const std::optional<components::Record> application =
            CopyReceiptTemplate(filing) ? BuildRecords(filing) : std::nullopt;
        if (!application) {
            ShowRefusal(filing.Ban());
            return;
        }
        SaveLastUpload(*application);
        accepted_.push_back(*application);
    }

    // The check file is written from `accepted_` before the engine starts. The wait window stays
    // up until RunQAV240 returns.
    void Send(CertKind kind) const {
        WriteAgentCheckFile(batch_.agent, accepted_);
        Log("代理申報檢核檔" + WorkFile(batch_.agent, ".lst") + "產生成功！");
        const platform::Progress wait('[' + batch_.agent + "]代理申報作業檢核中，請稍後...");
        TDMQAVWD240(context_.engineDialogs)
            .RunQAV240({.ban = batch_.agent, .kind = kind, .mode = UploadMode::Batch});
    }

    const StepContext& context_;
    const ChosenFilings batch_;
    // Built from `batch_.agent`, so it must stay declared after `batch_`: members are initialised
    // in the order of their declaration.
    WorkFileSweep sweep_;
    const QString logFile_;
    std::vector<components::Record> accepted_;
    bool anyWrongFrequency_ = false;
};

}  // namespace

void RunQav280(const StepContext& context) {
    if (!MayStartUpload(kNotice, true)) {
        return;
    }
    const std::optional<ChosenFilings> batch = context.dialogs.ChooseBatch(kBatchLimit);
    if (!batch || common::IsBlank(batch->agent) || batch->bans.isEmpty()) {
        return;
    }
    // The dialog names the limit but lets the user exceed it, so it is enforced here.
    if (batch->bans.size() > kBatchLimit) {
        platform::ShowMessage(
            QString("整批申報單次可選取的家數為【%1】家。您選取的家數已超過，請重新勾選。").arg(kBatchLimit));
        return;
    }
    // The agent's ID may have been imported, and it names files.
    if (!common::IsAlphaNumeric(batch->agent)) {
        platform::ShowMessage("Err BAN:" + batch->agent);
        return;
    }
    TDMQAVWD280(context, *batch).Run();
}

}  // namespace upload
