/*
 * Collects a credit card's holder, number and expiry and submits them to a `CreditCardPayment`,
 * whose state decides what the window offers next. The number is typed into several short fields
 * that advance by themselves, or pasted into the first and spread over all of them. Pay joins the
 * parts and shows the returned message; once the payment is settled, the window can only be
 * closed.
 */
#include "upload/ui/payment/credit_card_form.h"

#include <QClipboard>
#include <QFormLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScopeGuard>

#include "common/amounts.h"
#include "platform/clock.h"
#include "upload/sites.h"
#include "widgets/form/text_controls.h"
#include "widgets/guard.h"
#include "widgets/look.h"

namespace upload {
namespace {

constexpr int kIdLength = 10;
constexpr int kMonths = 12;
constexpr int kYearsAhead = 20;
constexpr int kFormWidth = 640;

QString InYuan(int64_t amount) {
    return common::FormatAmount(amount) + "元";
}

}  // namespace

TWSCreditCard::TWSCreditCard(CreditCardPayment& payment)
    : Dialog("信用卡繳稅"),
      payment_(payment),
      cardKind_(new widgets::RadioGroup("請選擇使用卡片",
                                        {"營利事業之信用卡（企業卡）", "負責人之信用卡（私人卡）"})),
      editCardIDN_(new widgets::TRDXEdit(
          {.name = "editCardIDN", .maxLength = kIdLength, .filter = widgets::kCapitalsAndDigits})) {
    Body().addWidget(widgets::HeadingLabel("信用卡繳稅"));
    Body().addWidget(cardKind_);
    const PaymentOrder& order = payment.Order();
    auto* fields = new QFormLayout;
    fields->setLabelAlignment(Qt::AlignRight);
    fields->addRow("應繳納稅額：", widgets::Named<QLabel>("Label5", InYuan(order.amount)));
    fields->addRow("縣市鄉鎮機關代碼：", widgets::Named<QLabel>("Label6", order.cityCode + order.orgCode));
    fields->addRow(lbIDN_, editCardIDN_);
    fields->addRow("信用卡卡號（Credit Card No）：", MakeCardNumberRow());
    fields->addRow("到期日（Valid Date）：", MakeExpiryRow());
    Body().addLayout(fields);

    lbMsg_->setWordWrap(true);
    widgets::SetTextColor(*lbMsg_, widgets::kAlertRed);
    Body().addWidget(lbMsg_);
    Body().addWidget(paidBefore_);
    paidBefore_->hide();
    AddNotes();
    // No default button: Enter in a field must not spend the one authorisation.
    pay_ = AddButton("確定", "Button1", [this] { Pay(); });
    close_ = AddRejectButton("取消", "Button2");

    cardKind_->onChanged = [this] { ShowCardType(); };
    // Preselects the private card. It follows the handler so that ShowCardType also sets the
    // caption of the ID field, which has no text before.
    cardKind_->SetIndex(1);
    setMinimumWidth(kFormWidth);
    // Lets the window grow when a wrapped message or the amount paid before appears later.
    layout()->setSizeConstraint(QLayout::SetMinimumSize);
    TabInLayoutOrder();
    editCardIDN_->setFocus();
}

// Installed on the first number field alone. The paste key is consumed here because the field's
// own paste would cut the text to one group's length; in the other fields pasting works as usual.
bool TWSCreditCard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        PasteCardNumber();
        return true;
    }
    return Dialog::eventFilter(watched, event);
}

QLayout* TWSCreditCard::MakeCardNumberRow() {
    auto* row = new QHBoxLayout;
    for (int group = 0; group < kCardGroupCount; ++group) {
        auto* edit = widgets::Named<QLineEdit>(QString("edCardNo%1").arg(group + 1));
        edit->setMaxLength(kCardGroupLength);
        widgets::SetWidthInDigits(*edit, kCardGroupLength);
        // textEdited reports the user's edits but not setText, so PasteCardNumber can fill the
        // fields without the focus jumping along.
        widgets::On(edit, &QLineEdit::textEdited, [this, edit, group] {
            if (edit->text().size() == kCardGroupLength && group + 1 < kCardGroupCount) {
                // The next field is looked up when the handler runs, by which time the list is
                // complete; the last group has no successor and keeps the focus.
                cardNo_[group + 1]->setFocus(Qt::TabFocusReason);
            }
        });
        if (group > 0) {
            row->addWidget(new QLabel("-"));
        }
        row->addWidget(edit);
        cardNo_ << edit;
    }
    row->addStretch();
    cardNo_.front()->installEventFilter(this);
    return row;
}

QLayout* TWSCreditCard::MakeExpiryRow() {
    const QDate today = platform::Now().date();
    for (int month = 1; month <= kMonths; ++month) {
        cbExpiredMonth_->addItem(QString::number(month).rightJustified(2, '0'));
    }
    cbExpiredMonth_->setMaxVisibleItems(kMonths);
    // Gives 21 entries, this year and the 20 after it. Only two digits are shown, as the label
    // before the box supplies the "20".
    for (int ahead = 0; ahead <= kYearsAhead; ++ahead) {
        cbExpiredYear_->addItem(today.addYears(ahead).toString("yy"));
    }
    auto* row = new QHBoxLayout;
    row->addWidget(cbExpiredMonth_);
    row->addWidget(new QLabel("月／ 20"));
    row->addWidget(cbExpiredYear_);
    row->addWidget(new QLabel("年"));
    row->addStretch();
    return row;
}

void TWSCreditCard::AddNotes() {
    Body().addWidget(
        widgets::PlainLabel("請注意－若使用信用卡繳稅，部份銀行可能酌收手續費或其它費用\r"
                            "若您的信用卡發卡機構未加入本次繳稅服務，請使用其他發卡機構之信用卡進行授權。\r"
                            "請注意－僅能使用１張信用卡，一經授權成功，不得取消或更正。\r"
                            "欲查詢您的繳稅記錄請到財金公司網站查詢",
                            widgets::kNavy));
    const QString url = SiteUrl("Payment", "/Inquiry.aspx");
    auto* link = widgets::Named<QLabel>("Label11", "<a href=\"#\">" + url.toHtmlEscaped() + "</a>");
    // Opens the captured address; the link's own target is just a placeholder.
    widgets::On(link, &QLabel::linkActivated, [url] { OpenURLByIE(url); });
    Body().addWidget(link);
    // Without a configured address the link would be blank, so it is hidden.
    link->setHidden(url.isEmpty());
}

void TWSCreditCard::ShowCardType() {
    // A company card is identified by the order's own number, shown in the caption, so there is
    // nothing to type.
    editCardIDN_->setVisible(!IsCompanyCard());
    lbIDN_->setText(IsCompanyCard() ? "營利事業統一編號：" + payment_.Order().ban : "持卡人身分證號碼：");
}

void TWSCreditCard::PasteCardNumber() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QStringList groups = SplitCardNumber(clipboard->text());
    // Emptied as soon as it is read, so the card number does not linger there for other programs.
    clipboard->clear();
    for (int group = 0; group < kCardGroupCount; ++group) {
        // Missing groups come back as empty strings, which also wipes digits left from an earlier
        // entry.
        cardNo_[group]->setText(groups.value(group));
    }
    // With three groups pasted, the third field is selected; with none, the index would be -1 and
    // is raised to 0.
    QLineEdit* last = cardNo_[std::max<qsizetype>(groups.size() - 1, 0)];
    last->setFocus();
    last->selectAll();
}

QString TWSCreditCard::GetCardNo() const {
    QString number;
    for (const QLineEdit* edit : cardNo_) {
        number += edit->text();
    }
    return number;
}

void TWSCreditCard::Pay() {
    // Removes the previous attempt's message first, so it cannot be taken for the result of this
    // one if PayWithCard throws.
    lbMsg_->clear();
    // Year before month: March of year 27 becomes "2703".
    const QString expiry = cbExpiredYear_->currentText() + cbExpiredMonth_->currentText();
    // Also when the attempt throws after the card was charged, it must not be charged again.
    const auto showState = qScopeGuard([this] {
        // Hiding the button is what prevents another charge from this window. A payment that is
        // not settled leaves it in place for another try.
        if (payment_.IsSettled()) {
            pay_->hide();
            close_->setText("關閉");
            close_->setFocus();
        }
    });
    lbMsg_->setText(payment_.PayWithCard({IsCompanyCard(), {editCardIDN_->text(), GetCardNo(), expiry}}));
    // The reply is read only after IsPaid has confirmed the payment. A zero amount leaves the line
    // hidden.
    if (payment_.IsPaid() && payment_.Reply()->paidBefore > 0) {
        paidBefore_->setText("已繳納稅額：" + InYuan(payment_.Reply()->paidBefore));
        paidBefore_->show();
    }
}

}  // namespace upload
