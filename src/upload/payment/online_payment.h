#pragma once

#include "components/record.h"
#include "upload/certificates/card_client.h"
#include "upload/payment/provider.h"
#include "upload/version_check.h"

// Paying during the upload, and what the filing then says about it.
namespace upload {

PaymentOrder MakePaymentOrder(const components::Record& application, const VersionReply& server);

/// Null, after a message that points to the two other ways, when the provider cannot serve.
std::unique_ptr<PaymentSession> OpenPayment(PaymentProvider& provider, PayWay way);

/// What to know before paying by chip card or by account.
void ShowPayNotice(PayWay way);

/// Both show the result. True when the tax is paid and `RecordPayment` has noted it.
bool PayByICCard(PaymentSession& session, const PaymentOrder& order);
bool PayByAccount(PaymentSession& session, const PaymentOrder& order);

/// This payment and the earlier ones of the period.
int64_t PaidInTotal(const PaymentReply& reply);

/// Writes the total to <BAN>.PAID for the receipt, and adds the payment's section to the small package.
/// `resultCode` is the one that the filing server is told.
void RecordPayment(const PaymentOrder& order, const PaymentReply& reply, int resultCode);

/// Whether the card in the reader is the business's own, and the filing server accepts its signature.
bool CheckCHTSecurity(CardClient& card, const QString& ban);

}  // namespace upload
