/*
 * Uploads the chosen businesses one after the other. Each is opened, audited, packed, given its
 * records, authenticated, paid for if tax is due by an online way, and only then handed to the
 * engine. A refusal normally costs one business; a fault that would recur sets the global
 * `gStopFlag`, which ends the loop before the next one. The engine, with its card client, and the
 * pending payment notice are shared by the whole run. RunQav250 frames the run with the start
 * checks and a closing list, which is shown even when the run throws.
 */
#include "audit/returns/cross_check.h"
#include "common/log.h"
#include "common/work_period.h"
#include "database/declaration_queries.h"
#include "database/old_windows.h"
#include "platform/progress.h"
#include "upload/engine.h"
#include "upload/last_upload.h"
#include "upload/packages/application_record.h"
#include "upload/packages/package_files.h"
#include "upload/payment/online_payment.h"
#include "upload/steps/preparation.h"
#include "upload/steps/steps.h"
#include "upload/work_files.h"

namespace upload {
namespace {

using components::Record;
using platform::ShowMessage;

constexpr char kNotice[] =
    "1.申報上傳作業前，請先申請簡化認證帳號或工商憑證\r　IC卡。\r"
    "1.1.有應納稅額採網際網路繳稅者：請先備妥晶片金融\r　　卡、讀卡機。\r"
    "1.2.有應納稅額採活期(儲蓄)帳戶繳稅者：需通過工商\r　　憑證之驗證，再進行上傳作業。\r\r"
    "2.繳稅方式預設為「網際網路繳稅」。如需變更繳稅方\r　式，請至步驟十二繳稅方式登錄重新設定。\r\r"
    "3.依稅捐稽徵法21條規定，未於規定期限內申報（次期\r　開始15日內，申報截止日如適逢假日順延）者，核課\r"
    "　期間7年。";

/// From this result on, the credit-card form's own text needs no closing word.
constexpr int kFirstExplainedCardResult = 4;

// The numbers mark places in the code and have gaps. Since 18 is logged after every Upload that
// returns, a 5 followed by 18 with no 8 between them means that the records or the payment stage
// refused the business.
void LogStep(const QString& step) {
    common::WriteLog("Upload Pre step-" + step);
}

// Judges the selection as a whole: on a system that FnIfSpecificOS reports, a single business that
// pays online stops the run for all of them.
bool CheckSystemMayPay(const QStringList& bans, StartedFrom startedFrom) {
    const auto paysOnline = [](const QString& ban) {
        return database::FnIfUsePaytax(ban, common::gWorkPeriod);
    };
    if (!database::FnIfSpecificOS() || std::ranges::none_of(bans, paysOnline)) {
        return true;
    }
    // The two starting programs number their steps differently, so the message has to name the
    // step the user sees.
    ShowMessage(QString("二、您的電腦作業系統已不符合上述網路傳輸安全規範，不　　能進行網路繳稅，請於%1"
                        "「繳稅方式登錄」改採「　　尚未繳納」或「已赴代收稅款機構繳納」"
                        "再進行申報上　　傳，並請於期限內至代收稅款處完成繳款。")
                    .arg(startedFrom == StartedFrom::CommandLine ? "步驟12" : "步驟 5"));
    return false;
}

void ShowFilesForDebugging(const QStringList& files) {
    QString text;
    for (qsizetype index = 0; index < files.size(); ++index) {
        // Counts from 0: three files are listed as 0/2, 1/2 and 2/2.
        text += QString("上傳檔案( %1/%2):%3;\r\n").arg(index).arg(files.size() - 1).arg(files[index]);
    }
    ShowMessage("測試開始!");
    ShowMessage(text);
}

// Clears the business's upload files before packing anew. Only platform errors turn into false;
// other exceptions leave the run and reach RunQav250.
bool MakeLargePackage(const audit::Filing& filing, const QStringList& files) {
    DeleteBanUploadFiles(filing.Ban());
    try {
        MakeBigPackage(files, filing.Business());
        return true;
    } catch (const platform::Error& error) {
        common::WriteLog("申報資料壓縮過程失敗。錯誤訊息:" + error.Message());
        ShowMessage("申報資料壓縮過程失敗。");
        ShowMessage("上傳資料壓縮失敗，找不到媒體檔；" + WorkFile(filing.Ban(), ".PZF"));
        return false;
    }
}

/// Whether the server takes this period's filings with an online way of paying today.
bool IsPaymentOpen(const VersionReply& server, bool taxDue) {
    // A mismatch of periods matters only when there is tax to pay, and an empty month from the
    // server is not compared.
    if (taxDue && !server.payYearMonth.isEmpty() && server.payYearMonth != common::gWorkPeriod) {
        ShowMessage("申報年期與繳稅年期不一致，無法進行線上繳稅");
        return false;
    }
    if (server.result_id.isEmpty()) {
        ShowMessage(
            "本次申報期限已過，若需繳稅請赴財金公司網站進行自繳。若確定尚未過申報期則請檢查網路連線。");
    } else if (server.result_id == "-2") {
        ShowMessage("繳稅期限之年期月異常，請檢查系統時間後，再行申報繳稅。");
    }
    // Only these two results open the payment. The caller asks for every online way of paying,
    // even when no tax is due.
    return server.result_id == "1" || server.result_id == "-1";
}

/// The upload step: one run over the chosen businesses.
class TDMQAVWD250 {
public:
    TDMQAVWD250(const StepContext& context, QString folder)
        : context_(context), folder_(std::move(folder)), engine_(context.engineDialogs) {}

    void UploadAll(const QStringList& bans) {
        // Clears a stop left by an earlier run. The flag is read before each business, so one that
        // has begun is not abandoned by this loop.
        platform::gStopFlag = false;
        for (const QString& ban : bans) {
            if (platform::gStopFlag) {
                break;
            }
            context_.dialogs.LocateUploadStateBan(ban);
            Upload(ban);
            LogStep("18");
        }
    }

private:
    // Refused makes Upload add the closing refusal message. RefusalExplained skips it, because the
    // user has already been told the reason. Ready alone leads on to sending.
    enum class Preparation { Ready, Refused, RefusalExplained };

    void Upload(const QString& ban) {
        // Lives until Upload returns, so it spans every early exit as well as the engine run.
        const WorkFileSweep sweep(ban);
        LogStep("1");
        const std::optional<audit::Filing> filing = OpenFiling(folder_, ban);
        if (!filing || !AuditAndPack(*filing)) {
            return;
        }
        SaveUploadPath(folder_);
        LogStep("5");
        const std::optional<Record> application = BuildRecords(*filing);
        // Kind and password are still open here; Authenticate fills them in. The callback captures
        // `this`, which is sound because the engine runs inside this call.
        UploadRequest request{.ban = ban,
                              .onFiled = [this](const QString& filed) { context_.dialogs.MarkFiled(filed); }};
        const Preparation result =
            application ? PrepareBanUpload(*application, request) : Preparation::Refused;
        if (result == Preparation::Refused) {
            ShowRefusal(ban);
        }
        if (result != Preparation::Ready) {
            return;
        }
        LogStep("8");
        // Done after the payment and before the engine run, so a run that fails does not prevent
        // it.
        SaveLastUpload(*application);
        LogStep("13");
        engine_.RunQAV240(request);
    }

    /// A fault that the next business would meet as well sets `gStopFlag`.
    bool AuditAndPack(const audit::Filing& filing) {
        // Wrong frequency and a failed audit concern this business alone, so neither sets the stop
        // flag.
        if (IsWrongFrequency(filing)) {
            ShowMessage(QString(kWrongFrequencyText) + "\r\n" + kWrongFrequencyAdvice);
            return false;
        }
        platform::Progress wait({.text = AuditingText(filing.Ban()), .onCancel = StopCheck});
        const QStringList files = audit::CrossCheck(filing, context_.reports);
        LogStep("2");
        if (files.isEmpty()) {
            ShowMessage("媒體檔[" + filing.Ban() + "]審核錯誤.");
            return false;
        }
        if (common::gDebugMode) {
            ShowFilesForDebugging(files);
        }
        wait.Restart("媒體檔[" + filing.Ban() + "]壓縮中...");
        // The chain stops at the first failure. A cancel during the audit skips all three steps; a
        // failed package skips the receipt copy. In each case the flag stays set, and UploadAll
        // goes no further than this business.
        platform::gStopFlag = platform::gStopFlag || !CheckZeroRateUnchanged(filing) ||
                              !MakeLargePackage(filing, files) || !CopyReceiptTemplate(filing);
        return !platform::gStopFlag;
    }

    /// Writes the small package, settles how the filer is authenticated, and pays.
    Preparation PrepareBanUpload(const Record& application, UploadRequest& request) {
        WriteApplyRec(application, true);
        const PayWayInfo& way = InfoOf(PayWayOf(application["PAY_MODE"].AsString()));
        const bool taxDue = application["FLG_TAX_N10"].AsInteger() > 0;
        // Without a payment to make now, the state is final already: the way's name when tax is
        // due, otherwise the note that there is none. For an online payment it is set by
        // AnnouncePaid.
        if (!taxDue || !way.online) {
            context_.dialogs.SetPayState(request.ban, taxDue ? way.name : "無應納稅額");
        }
        // Asked anew for each business. The same reply decides whether payment is open and goes
        // into the payment order.
        const VersionReply server = CheckVersionWaiting();
        if (way.online && !IsPaymentOpen(server, taxDue)) {
            return Preparation::RefusalExplained;
        }
        // Opened first, so that nobody is asked for a password or a card for a payment that cannot be made.
        std::unique_ptr<PaymentSession> session;
        if (taxDue && way.online) {
            session = OpenPayment(context_.payments, way.way);
            if (!session) {
                return Preparation::RefusalExplained;
            }
        }
        // Has to precede Pay: a failing card or a cancelled password then ends the business before
        // any money moves.
        if (const Preparation authenticated = Authenticate(way.way, request);
            authenticated != Preparation::Ready) {
            return authenticated;
        }
        // No session means that no tax is due or that it is not paid online, so authentication was
        // the last thing needed.
        if (!session) {
            return Preparation::Ready;
        }
        const Preparation result = Pay(way.way, *session, MakePaymentOrder(application, server));
        if (result == Preparation::Ready) {
            AnnouncePaid(way.way, request);
        }
        return result;
    }

    // Account debit requires the business card, so the kind is not asked for. Otherwise the user
    // chooses, without the citizen card being offered.
    Preparation Authenticate(PayWay way, UploadRequest& request) {
        std::optional<CertKind> kind = CertKind::BusinessCard;
        if (way == PayWay::AccountDebit) {
            ShowMessage("活期(儲蓄)帳戶繳稅，請插入工商憑證");
        } else {
            kind = context_.dialogs.AskCertType(false);
        }
        if (!kind) {
            return Preparation::Refused;
        }
        request.kind = *kind;
        // A card is checked at once. A password is only collected here and travels to the engine
        // in the request.
        if (kind == CertKind::BusinessCard) {
            return CheckCard(request.ban);
        }
        if (kind == CertKind::Password) {
            request.password = context_.engineDialogs.AskPassword(request.ban);
            return request.password ? Preparation::Ready : Preparation::Refused;
        }
        return Preparation::Ready;
    }

    /// A card that fails has said why, and says nothing of the filing's data. A reader program that cannot
    /// be loaded would fail the next business as well.
    Preparation CheckCard(const QString& ban) {
        CardClient& card = engine_.Card();
        if (CheckCHTSecurity(card, ban)) {
            return Preparation::Ready;
        }
        // The old value is kept in the expression, so that a stop already requested is not cleared
        // by a card module that did load.
        platform::gStopFlag = platform::gStopFlag || card.ModuleMissing();
        return Preparation::RefusalExplained;
    }

    Preparation Pay(PayWay way, PaymentSession& session, const PaymentOrder& order) {
        if (way == PayWay::CreditCard) {
            return PayByCreditCard(session, order);
        }
        // The exchange reads the flag and clears it in one go, so the notice appears at the first
        // payment by card reader or account and not again in this run. Credit cards return earlier
        // and leave it pending.
        if (std::exchange(payNoticePending_, false)) {
            ShowPayNotice(way);
        }
        const bool paid =
            way == PayWay::Internet ? PayByICCard(session, order) : PayByAccount(session, order);
        return paid ? Preparation::Ready : Preparation::Refused;
    }

    Preparation PayByCreditCard(PaymentSession& session, const PaymentOrder& order) const {
        CreditCardPayment payment(session, order);
        context_.dialogs.ShowCreditCardForm(payment);
        const std::optional<PaymentReply>& reply = payment.Reply();
        // Dereferencing the reply relies on IsPaid being true only when a reply has arrived.
        if (payment.IsPaid()) {
            RecordPayment(order, *reply, reply->code);
            return Preparation::Ready;
        }
        // Code 4 or above counts as explained by the form. Code 3, or no reply at all, gets the
        // general refusal message.
        return reply && reply->code >= kFirstExplainedCardResult ? Preparation::RefusalExplained
                                                                 : Preparation::Refused;
    }

    void AnnouncePaid(PayWay way, const UploadRequest& request) const {
        context_.dialogs.SetPayState(request.ban, "繳稅完成");
        // Internet payment uses a bank card in the reader, while sending needs the business card
        // that was checked before the payment. The message holds the run until the user has had a
        // chance to swap them.
        if (way == PayWay::Internet && request.kind == CertKind::BusinessCard) {
            ShowMessage(
                "注意，即將執行申報上傳，請您確認讀卡機中為正確之工商憑證，如不是請置換，否則將無法完成申報上"
                "傳。");
        }
    }

    const StepContext& context_;
    const QString folder_;
    TDMQAVWD240 engine_;
    bool payNoticePending_ = true;
};

}  // namespace

void RunQav250(const StepContext& context, StartedFrom startedFrom) {
    if (!MayStartUpload(kNotice, false)) {
        return;
    }
    const std::optional<ChosenFilings> chosen = context.dialogs.ChooseFilings();
    // The payment check comes last because it needs the chosen businesses. Nothing has been
    // written for them yet when it refuses.
    if (!chosen || chosen->bans.isEmpty() || !CheckSystemMayPay(chosen->bans, startedFrom)) {
        return;
    }
    context.dialogs.ShowUploadState(chosen->bans);
    const auto sumUp = [&context] {
        context.dialogs.ShowUploadStateModal();
        common::WriteLog("Upload End");
    };
    try {
        TDMQAVWD250(context, chosen->folder).UploadAll(chosen->bans);
    } catch (const std::exception&) {
        // Whatever ended the run, the user must see which businesses were paid for and filed.
        sumUp();
        // Passes the same exception on after the summary. The call below is then not reached, so
        // the list is shown once either way.
        throw;
    }
    sumUp();
}

}  // namespace upload
