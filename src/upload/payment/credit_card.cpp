/*
 * Pays a business's tax by credit card and explains the outcome. PayWithCard settles who the
 * holder must be, asking the filing server for the responsible person of a personal card, and then
 * has the session pay. The answer is kept in reply_, from which IsPaid, IsSettled and Report draw,
 * so it must be set before Report runs.
 */
#include "upload/payment/credit_card.h"

#include "common/identity.h"
#include "common/log.h"
#include "common/text.h"
#include "common/work_period.h"
#include "platform/clock.h"
#include "platform/progress.h"
#include "upload/protocol/replies.h"
#include "upload/sites.h"

namespace upload {
namespace {

constexpr int kPaid = 0;
constexpr int kDeclined = 1;
constexpr int kInterbankFailure = 2;
constexpr int kWrongVersion = 3;
// Codes 0 and 4 both count as paid. Code 5 is not paid but settled, because the earlier payment
// stands and another attempt would meet the same answer.
constexpr int kPaidBefore = 4;
constexpr int kDiffersFromEarlier = 5;

QString GetCardPayResultText(int code) {
    switch (code) {
        case kPaid:
            return "交易成功。";
        case kDeclined:
            return "交易失敗。";
        case kInterbankFailure:
            return "跨行金流交易失敗。";
        case kWrongVersion:
            return "繳稅元件版本不符，請關閉程式，更新版本後，再行繳稅申報。";
        case kPaidBefore:
            return "已有信用卡交易成功記錄，金額相符，請繼續進行上傳申報。";
        case kDiffersFromEarlier:
            return "已有信用卡交易成功紀錄，本次申報金額、卡片資料與前次交易不相符。\r\n"
                   "更正申報金額異動請至「繳稅方式登錄」選擇「已赴代收稅款機構繳納」或「尚未繳納」進行申報；"
                   "若更正申報金額較前次申報需再繳納差額，請自行至稅務入口網印製差額繳款書。";
        default:
            return "非預期錯誤訊息。";
    }
}

/// The ID of the business's responsible person, as the filing server knows it; nothing after a message.
std::optional<QString> FetchOwnerId(const QString& ban) {
    constexpr int kIdLength = 10;
    const platform::Progress wait("負責人資料查詢中，請稍候...");
    const QString text =
        PostByWinINet(RequireUrl(SiteUrl("Filing", platform::WithQuery("/qav2/qavorgntp", {{"ban", ban}}))));
    if (common::gDebugMode) {
        platform::ShowMessage("CreditCard Result Str=" + text);
    }
    // The values come back in the order of the names asked for, so values[0] is the result and
    // values[1] its data.
    const QStringList values = SplitReply(text, {"result_id", "result_data", "date_time"});
    const ReplyHead reply{values[0], values[1]};
    if (reply.result_id == "0") {
        // The data begins with the BAN, and the ten characters after it are the ID.
        return reply.result_data.mid(common::kBanLength, kIdLength);
    }
    if (reply.result_id == "-1") {
        platform::ShowMessage("查無資料。負責人身分證字號不為空白。");
    } else {
        platform::ShowMessage(reply.result_data.isEmpty() ? "無法查詢負責人資料。" : reply.result_data);
    }
    return std::nullopt;
}

QString Masked(const QString& cardNumber) {
    // The length is kept and all but the last four characters are hidden: sixteen digits ending in
    // 5678 show as twelve "*" and 5678.
    return common::PadLeft(cardNumber.right(kCardGroupLength), cardNumber.size(), "*");
}

}  // namespace

CreditCardPayment::CreditCardPayment(PaymentSession& session, PaymentOrder order)
    : session_(session), order_(std::move(order)) {}

QString CreditCardPayment::PayWithCard(const CardEntry& entry) {
    // The card is put into a copy, so order_ stays without card data and can serve the next
    // attempt.
    PaymentOrder order = order_;
    order.card = entry.card;
    // The holder of a company card is the business itself, so its BAN is used and the server is
    // not asked.
    const std::optional<QString> holder = entry.companyCard ? order.ban : FetchOwnerId(order.ban);
    if (!holder) {
        // The user has been told why by FetchOwnerId. reply_ is not touched here, so it still
        // holds the answer to the attempt before, if there was one.
        return {};
    }
    if (!entry.companyCard && *holder != entry.card.holderId) {
        // Recorded as declined without calling the session. The attempt is thus neither paid nor
        // settled, and the user can try another card.
        reply_ = {.code = kDeclined};
        return "持卡人非負責人，請查明";
    }
    order.card.holderId = *holder;
    reply_ = session_.Pay(order);
    const QString text = GetCardPayResultText(reply_->code);
    Report(order.card, text);
    return text;
}

bool CreditCardPayment::IsPaid() const {
    return reply_ && (reply_->code == kPaid || reply_->code == kPaidBefore);
}

bool CreditCardPayment::IsSettled() const {
    return IsPaid() || (reply_ && reply_->code == kDiffersFromEarlier);
}

void CreditCardPayment::Report(const CreditCard& card, const QString& resultText) const {
    // Needs an answer in reply_; dereferencing an empty optional would be undefined.
    const PaymentReply& reply = *reply_;
    if (!common::IsBlank(reply.message)) {
        platform::MsgInfo(reply.message);
    }
    if (IsPaid()) {
        const QStringList lines{"繳稅結果：" + resultText,
                                "交易時間：" + reply.time,
                                "交易序號：" + reply.serial,
                                "持卡人統一編號(身分證字號)：" + card.holderId,
                                "信用卡卡號：" + Masked(card.number),
                                "信用卡授權碼：" + reply.authorisationCode,
                                "應繳納稅額：新臺幣 " + QString::number(reply.amount) + " 元"};
        // For a plain decline the response text is not shown but just logged below; other failures
        // show it when there is one.
        platform::MsgInfo(lines.join("\r\n"));
    } else if (reply.code != kDeclined && !reply.responseText.isEmpty()) {
        platform::MsgInfo(reply.responseText);
    }
    // The log gets the trace and result numbers, but neither the card number nor the authorisation
    // code.
    for (const QString& line :
         QStringList{"--信用卡繳稅--", "LocalTime: " + platform::Now().toString("yyyy/MM/dd HH:mm:ss"),
                     "Ban: " + order_.ban, "LastStan: " + reply.lastTraceNo, "TxnNo: " + reply.serial,
                     "Rcode: " + reply.responseCode, "RcodeDesc: " + reply.responseText,
                     "PayTaxCode: " + QString::number(reply.code)}) {
        common::WriteLog(line);
    }
}

QStringList SplitCardNumber(const QString& text) {
    QStringList groups;
    QString rest = text.trimmed();
    // Stops after four groups and ignores the rest. "1234-5678 9012" gives 1234, 5678 and 9012,
    // and "12345" gives 1234 and 5. Separators are skipped between groups but not inside one:
    // "123-4567" gives "123-" and "4567".
    while (!rest.isEmpty() && groups.size() < kCardGroupCount) {
        groups << rest.left(kCardGroupLength);
        rest = rest.mid(kCardGroupLength).trimmed();
        if (rest.startsWith('-')) {
            rest = rest.mid(1).trimmed();
        }
    }
    return groups;
}

}  // namespace upload
