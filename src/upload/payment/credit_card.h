#pragma once

#include <QStringList>
#include <optional>

#include "upload/payment/provider.h"

namespace upload {

/// What the user keys in.
struct CardEntry {
    bool companyCard = false;
    CreditCard card;  ///< The holder of a company card need not be given.
};

/// The attempts to pay one business's tax by credit card. Nothing of the card is kept or logged.
class CreditCardPayment {
public:
    CreditCardPayment(PaymentSession& session, PaymentOrder order);

    const PaymentOrder& Order() const { return order_; }

    /// One attempt; a personal card must be that of the business's responsible person. Gives the text of
    /// the result, which is empty when the owner could not be found out.
    QString PayWithCard(const CardEntry& entry);

    /// The answer to the last attempt.
    const std::optional<PaymentReply>& Reply() const { return reply_; }
    bool IsPaid() const;
    /// Paid, or at odds with an earlier payment: another attempt would not help.
    bool IsSettled() const;

private:
    void Report(const CreditCard& card, const QString& resultText) const;

    PaymentSession& session_;
    const PaymentOrder order_;
    std::optional<PaymentReply> reply_;
};

/// The first four groups of a pasted card number, which may be separated by "-" or blanks.
QStringList SplitCardNumber(const QString& text);
inline constexpr int kCardGroupCount = 4;
inline constexpr int kCardGroupLength = 4;

}  // namespace upload
