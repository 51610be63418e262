#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "upload/payment/pay_way.h"

// The boundary to the payment network. No protocol for it is published, so the programs ship without a
// provider that can pay.
namespace upload {

struct CreditCard {
    QString holderId;  ///< The BAN for a company card.
    QString number;
    QString expiry;  ///< YYMM
};

/// What is to be paid, in the payment network's terms.
struct PaymentOrder {
    QString paymentKind;
    QString taxMonth;  ///< Gregorian YYYYMM.
    QString deadline;  ///< Gregorian YYYYMMDD.
    QString cityCode;
    QString orgCode;
    QString ban;
    QString losn;
    int64_t amount = 0;
    QString paymentPage;
    CreditCard card;  ///< For PayWay::CreditCard only.
};

/// What the network answers.
struct PaymentReply {
    /// 0 is a payment made. The other codes differ between the credit card and the other two ways.
    int code = 1;
    int64_t amount = 0;
    int64_t paidBefore = 0;
    QString serial;
    QString traceNo;
    QString lastTraceNo;
    QString reference;  ///< Up to 12 characters, passed on to the filing server.
    QString message;

    // Of a credit card.
    QString responseCode;
    QString responseText;
    QString authorisationCode;
    QString time;
};

struct CardLockReply {
    bool done = true;
    QString errorText;
};

/// The dealings about one business's tax. Every call may throw.
class PaymentSession {
public:
    virtual ~PaymentSession() = default;

    virtual PaymentReply Pay(const PaymentOrder& order) = 0;
    /// Reserves the chip card in the reader for the payment, or releases it.
    virtual CardLockReply SetCardLocked(bool locked) = 0;
};

class PaymentProvider {
public:
    virtual ~PaymentProvider() = default;

    /// Null when payment in this way is not to be had. Asks the user nothing.
    virtual std::unique_ptr<PaymentSession> Open(PayWay way) = 0;
};

/// The provider that the programs ship with.
class NoPaymentProvider : public PaymentProvider {
public:
    std::unique_ptr<PaymentSession> Open(PayWay) override { return nullptr; }
};

}  // namespace upload
