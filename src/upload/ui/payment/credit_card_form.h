/*
 * Declares the card payment window, which gathers input in its fields and leaves the outcome in
 * the payment object its caller passed in.
 */
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "upload/payment/credit_card.h"
#include "widgets/dialog.h"
#include "widgets/radio_group.h"

namespace upload {

/// Takes a credit card's data and pays with it. The outcome is that of `payment`.
class TWSCreditCard : public widgets::Dialog {
public:
    explicit TWSCreditCard(CreditCardPayment& payment);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QLayout* MakeCardNumberRow();
    QLayout* MakeExpiryRow();
    void AddNotes();
    // Index 0 is the company card because it is the first caption given to cardKind_; reordering
    // the captions would reverse the meaning.
    bool IsCompanyCard() const { return cardKind_->Index() == 0; }
    void ShowCardType();
    void PasteCardNumber();
    QString GetCardNo() const;
    void Pay();

    // Must outlive the window, as both the button handler and ShowCardType use it.
    CreditCardPayment& payment_;
    widgets::RadioGroup* cardKind_;
    QLabel* lbIDN_ = widgets::Named<QLabel>("lbIDN");
    QLineEdit* editCardIDN_;
    // Kept from left to right, since GetCardNo joins the fields in this order.
    QList<QLineEdit*> cardNo_;
    QComboBox* cbExpiredMonth_ = widgets::Named<QComboBox>("cbExpiredMonth");
    QComboBox* cbExpiredYear_ = widgets::Named<QComboBox>("cbExpiredYear");
    QLabel* paidBefore_ = widgets::Named<QLabel>("Label9");
    QLabel* lbMsg_ = widgets::Named<QLabel>("lbMsg");
    QPushButton* pay_ = nullptr;
    QPushButton* close_ = nullptr;
};

}  // namespace upload
