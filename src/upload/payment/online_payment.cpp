/*
 * Carries out online payment by chip card or account and checks the business's certificate card.
 * MakePaymentOrder turns the application record into an order, OpenPayment supplies the session,
 * and PayByICCard or PayByAccount passes both to PayAndRecord. There the result is shown first and
 * a success is then recorded in .PAID and in the .002 section of .CSV. CheckCHTSecurity stands
 * apart: it has the card sign the BAN and the server verify the signature.
 */
#include "upload/payment/online_payment.h"

#include "common/base64_files.h"
#include "common/log.h"
#include "common/period.h"
#include "common/text.h"
#include "components/record_file.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/progress.h"
#include "upload/messages.h"
#include "upload/packages/package_files.h"
#include "upload/sites.h"
#include "upload/work_files.h"

namespace upload {
namespace {

// The results of a payment by chip card or by account.
constexpr int kNothingToPay = -1;
// These numbers are the session's results, not those sent to the filing server; MappedCode
// translates them before they are logged or recorded.
constexpr int kPaid = 0;
constexpr int kDeclined = 1;
constexpr int kCancelled = 2;
constexpr int kSeeMessage = 3;

constexpr char kChipCardNotice[] =
    "1.若您採網際網路繳稅，請確認讀卡機已安裝完成。若進行\r"
    "繳稅中，出現『無法連線到要求的網路或Internet伺服器』\r"
    "訊息，請檢查防火牆、防毒軟體的設定，再行上傳。若仍出\r"
    "現相同連線錯誤訊息，請先行線上繳稅後，再進行申報上傳\r"
    "。（無須繳稅者，請略過此訊息。）                    \r"
    "                                                    \r"
    "2.若前次申報採晶片金融卡線上繳稅者，於再次申報更正，\r"
    "上傳時本次申報之應納稅額將扣除前次已納稅額。仍有應納\r"
    "稅額者，可採線上繳納；若溢繳者，請逕向所轄Venhal辦理\r"
    "退稅或留抵。";
constexpr char kAccountNotice[] =
    "1.若您採活期(儲蓄)帳戶繳稅。在進行繳稅中，出現『無法\r"
    "連線到要求的網路或Internet伺服器』訊息，請檢查防火牆\r"
    "、防毒軟體的設定，再行上傳。若仍出現相同連線錯誤訊息\r"
    "，請先行線上繳稅後，再進行申報上傳。（無須繳稅者，請\r"
    "略過此訊息。）\r\r"
    "2.若前次申報採活期(儲蓄)帳戶繳稅者，於再次申報更正上\r"
    "傳時，本次申報之應納稅額將扣除前次已納稅額。仍有應納\r"
    "稅額者，可採線上繳納；若溢繳者，請逕向所轄Venhal辦理\r"
    "退稅或留抵。";

QString PayTypeCode(const QString& SUBTAX_CD) {
    // A kind that is not listed gives an empty code. CreateApplyRecA lets only these three kinds
    // through.
    return QMap<QString, QString>{{"1", "15252"}, {"3", "15254"}, {"4", "15255"}}.value(SUBTAX_CD);
}

QString CountyOrgCode(const QString& county) {
    const QMap<QString, QString> codes{{"A", "05"}, {"B", "48"}, {"C", "01"}, {"D", "70"}, {"E", "01"},
                                       {"F", "30"}, {"G", "36"}, {"H", "39"}, {"I", "66"}, {"J", "42"},
                                       {"K", "45"}, {"L", "50"}, {"M", "59"}, {"N", "55"}, {"O", "44"},
                                       {"P", "63"}, {"Q", "67"}, {"R", "73"}, {"S", "83"}, {"T", "90"},
                                       {"U", "96"}, {"V", "94"}, {"W", "01"}, {"X", "99"}, {"Z", "01"}};
    // The letter is looked up in upper case, so "a" gives "05" as "A" does; an unknown county
    // gives an empty code.
    return codes.value(county.toUpper());
}

int64_t PaidBefore(const PaymentReply& reply) {
    // A negative amount counts as nothing paid before, so it can neither lower the total nor
    // appear in the record.
    return std::max<int64_t>(reply.paidBefore, 0);
}

QString PayResultText(const PaymentReply& reply) {
    switch (reply.code) {
        case kPaid:
            return "交易成功。\r\n執行申報上傳，請勿關閉申報系統!\r\n"
                   "未於法定規定期限完成申報者，依加值型及非加值型營業稅法第49條處以滯(怠)報金。";
        case kNothingToPay:
            return "本次無需繳納稅額。";
        case kDeclined:
            return reply.message.isEmpty() ? "交易失敗。" : reply.message;
        case kCancelled:
            return "使用者取消。";
        case kSeeMessage:
            // May be a web address instead of a sentence; PayAndRecord tells the two apart by the
            // leading "http".
            return reply.message;
        default:
            return "非預期錯誤訊息。";
    }
}

/// The filing server knows 0 for a payment and 1 for nothing to pay; the failures follow.
int MappedCode(int code) {
    // Swaps nothing-to-pay into second place and moves the failures up by one: -1 gives 1, 0 stays
    // 0, 1 gives 2, 2 gives 3 and 3 gives 4.
    if (code == kNothingToPay) {
        return 1;
    }
    return code == kPaid ? 0 : code + 1;
}

/// Pays, records a success and shows the result; `tracePrefix` begins its lines in the log.
bool PayAndRecord(PaymentSession& session, const PaymentOrder& order, const QString& tracePrefix) {
    try {
        const PaymentReply reply = session.Pay(order);
        const QString text = PayResultText(reply);
        // The money has moved: the user hears of that before anything else can fail.
        if (text.startsWith("http")) {
            OpenURLByIE(text);
        } else {
            platform::ShowMessage(text);
        }
        common::WriteLog(tracePrefix + "reMsg=" + text);
        common::WriteLog(tracePrefix + "PayTaxCode=" + QString::number(MappedCode(reply.code)));
        // Nothing to pay is a success too and is recorded like a payment, with result code 1.
        if (reply.code != kPaid && reply.code != kNothingToPay) {
            return false;
        }
        RecordPayment(order, reply, MappedCode(reply.code));
        return true;
    } catch (const platform::Error& error) {
        platform::MsgError(error.Message());
        common::WriteLog(tracePrefix + "exception: " + error.Message());
        return false;
    }
}

/// A payment goes ahead, and stands, whether or not the card could be locked and unlocked.
void SetICCardLocked(PaymentSession& session, bool locked) {
    CardLockReply reply;
    try {
        reply = session.SetCardLocked(locked);
    } catch (const platform::Error& error) {
        // Turned into an ordinary failed reply, so that an exception reaches the trace by the same
        // path as a refusal and does not get in the way of the payment.
        reply = {false, error.Message()};
    }
    if (reply.done) {
        Trace(locked ? "晶片金融卡已鎖卡" : "晶片金融卡已解卡");
    } else if (reply.errorText.isEmpty()) {
        Trace(locked ? "晶片金融卡鎖卡失敗" : "晶片金融卡解鎖卡失敗");
    } else {
        Trace(reply.errorText);
    }
}

QString GetXmlTagValue(const QString& reply, const QString& tag) {
    // From "<Code>0</Code>" the first cut leaves "0</Code>" and the second "0". A missing tag
    // gives an empty text, which CheckCHTSecurity does not take for success.
    return reply.section('<' + tag + '>', 1).section("</" + tag + '>', 0, 0);
}

/// The reply's text; nothing when the request failed.
std::optional<QString> PostSignature(const QString& ban, const QString& signature) {
    const platform::Progress wait("工商憑證驗證中，請稍候...");
    const platform::Form form{
        {"tax", "qav"}, {"ban", ban}, {"certKind", "cht"}, {"certTp", "2"}, {"seal", signature}};
    try {
        return platform::FromUtf8OrCp950(
            platform::HttpClient(ServerOptions(true)).Post(FilingUrl("/qav2/qavsignvaild"), form));
    } catch (const platform::HttpError& error) {
        common::WriteLog("Post Exception 001" + error.Message());
        // The failure is shown here, so a caller that gets nothing back need not show another
        // message.
        ShowRequestError(error);
        return std::nullopt;
    }
}

}  // namespace

PaymentOrder MakePaymentOrder(const components::Record& application, const VersionReply& server) {
    const QString period = application["DATA_YYMM_X5"].AsString();
    const QString county = application["HSN_CD"].AsString();
    // The tax month changes from the ROC to the Western calendar: period "11304" gives 113 + 1911
    // = 2024 and so "202404". The card is not part of the application and is left at its default.
    return {.paymentKind = PayTypeCode(application["SUBTAX_CD"].AsString()),
            .taxMonth = QString::number(period.left(3).toInt() + common::kRocYearOffset) + period.right(2),
            .deadline = server.dueDay,
            .cityCode = county,
            .orgCode = CountyOrgCode(county),
            .ban = application["BAN"].AsString(),
            .losn = application["VAT_LOSN_X9"].AsString(),
            .amount = application["FLG_TAX_N10"].AsInteger(),
            .paymentPage = SiteUrl("Payment", "/QKTax.aspx")};
}

std::unique_ptr<PaymentSession> OpenPayment(PaymentProvider& provider, PayWay way) {
    std::unique_ptr<PaymentSession> session = provider.Open(way);
    // The message is shown here, but the null session is still returned, so the caller must test
    // it before paying.
    if (!session) {
        platform::MsgError(
            "財金繳稅元件初始失敗\r\n無法進行線上繳稅。請於「繳稅方式登錄」改採「尚未繳納」或"
            "「已赴代收稅款機構繳納」再進行申報上傳，並請於期限內至代收稅款處完成繳款。");
    }
    return session;
}

void ShowPayNotice(PayWay way) {
    platform::ShowMessage(way == PayWay::Internet ? kChipCardNotice : kAccountNotice);
}

bool PayByICCard(PaymentSession& session, const PaymentOrder& order) {
    Trace("FCARDTax---Start");
    SetICCardLocked(session, true);
    const bool paid = PayAndRecord(session, order, "FCARDTax---");
    // Reached after a failed payment as well, because PayAndRecord turns a platform error into
    // false. Without this step the card would stay locked after a decline.
    SetICCardLocked(session, false);
    Trace("FCARDTax---End");
    return paid;
}

bool PayByAccount(PaymentSession& session, const PaymentOrder& order) {
    return PayAndRecord(session, order, "IDTax_001_");
}

int64_t PaidInTotal(const PaymentReply& reply) {
    // With 300 paid now and 700 before, the total is 1000; a paidBefore of -1 adds nothing.
    return reply.amount + PaidBefore(reply);
}

void RecordPayment(const PaymentOrder& order, const PaymentReply& reply, int resultCode) {
    // Stays empty, but holds its place: the values are told apart by position alone, and leaving
    // it out would shift all that follow.
    const QString townCode;
    // The order of these fifteen values is the format of the section. The third is the trace
    // number of this payment or, when that is zero or blank, the last one known, as can happen
    // when nothing was paid now.
    QStringList values{reply.serial,
                       order.paymentKind,
                       common::IsZeroOrBlank(reply.traceNo) ? reply.lastTraceNo : reply.traceNo,
                       order.taxMonth,
                       order.losn,
                       order.cityCode,
                       order.orgCode,
                       townCode,
                       order.ban,
                       QString::number(order.amount),
                       QString::number(reply.amount),
                       QString::number(PaidBefore(reply)),
                       QString::number(resultCode),
                       order.deadline,
                       reply.reference};
    for (QString& value : values) {
        value = common::Trim(value);
    }
    // Holds the total including earlier payments, whereas the section below lists the amount due,
    // the amount paid now and the amount paid before separately.
    WriteWorkFile(order.ban, ".PAID", {QString::number(PaidInTotal(reply))});
    // Appended, so that the application record already in the .CSV is kept.
    platform::AppendToFile(
        WorkFile(order.ban, ".CSV"),
        components::EncodeRecordLines({SectionHeading(order.ban + ".002"), values.join(',')}));
}

bool CheckCHTSecurity(CardClient& card, const QString& ban) {
    const QString holder = card.GetCompanyCardHolderId();
    // Asked before the holder is compared, since an empty holder would otherwise bring up a
    // second, misleading message about a failed verification.
    if (card.ModuleMissing()) {
        return false;  // told in full already: no card can be read before the setting is mended
    }
    // The card must belong to the business that files. An empty holder means that none could be
    // read and gets a different message from a card of another business.
    if (holder != ban) {
        platform::ShowMessage(holder.isEmpty() ? "未通過工商憑證驗證!"
                                               : "使用的工商憑證與選擇的證號不符，請重新執行上傳!");
        return false;
    }
    const QString signature =
        card.CertSingDataB64InputPin(common::ConvertBase64Text(ban, common::Base64Mode::Encode));
    // The reader may be needed for a bank card next.
    card.ForgetPin();
    // Without a signature no request is sent, and the function ends with false just as after a
    // failed request.
    const std::optional<QString> reply = signature.isEmpty() ? std::nullopt : PostSignature(ban, signature);
    if (!reply) {
        return false;
    }
    common::WriteLog("IDTax_001_Ca7: " + *reply);
    // Only an explicit "0" passes. Any other code, or a reply without the tag, shows the server's
    // message or, failing that, a general one.
    if (GetXmlTagValue(*reply, "Code") == "0") {
        return true;
    }
    const QString message = GetXmlTagValue(*reply, "Msg");
    platform::ShowMessage(message.isEmpty() ? "未通過工商憑證驗證!" : message);
    return false;
}

}  // namespace upload
