/*
 * Asks for a PDF password in a modal dialog and hands it back through Ask. The check box for
 * wanting a password enables or empties the fields, and showing the password replaces the second
 * entry, since the user can then read what was typed. EnableConfirm is a light gate that follows
 * the typing, while Objection holds the full rules and is consulted when Confirm runs.
 */
#include "upload/ui/receipts/pdf_password_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/prompter.h"
#include "widgets/guard.h"
#include "widgets/look.h"

namespace upload {
namespace {

constexpr int kShortestPassword = 8;
constexpr int kLongestPassword = 10;

QLineEdit* PasswordEdit(const char* name) {
    auto* edit = widgets::Named<QLineEdit>(name);
    edit->setEchoMode(QLineEdit::Password);
    // The field itself stops input at the upper limit, which is why Objection tests only the lower
    // one.
    edit->setMaxLength(kLongestPassword);
    return edit;
}

QGroupBox* Advice() {
    auto* warning = widgets::PlainLabel(
        "檔案加密可以加強保護您的申報資料不被竊取，除非您有特殊需求不要加密，否則強烈建議您選擇“加密”。",
        widgets::kAlertRed);
    warning->setWordWrap(true);
    auto* box = new QGroupBox("注意事項");
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(warning);
    layout->addWidget(new QLabel(
        QString("若設定密碼，請輸入%1至%2位之文數字。").arg(kShortestPassword).arg(kLongestPassword)));
    return box;
}

}  // namespace

std::optional<QString> TfmAskPdfPasswd::Ask() {
    TfmAskPdfPasswd dialog;
    if (!dialog.ShowModal()) {
        return std::nullopt;
    }
    // Unticking the wish for a password clears the field, so the text is then empty, which differs
    // from the nullopt of a cancelled dialog.
    return dialog.edtPasswd_->text();
}

TfmAskPdfPasswd::TfmAskPdfPasswd()
    : Dialog("營業稅產製PDF---密碼設定視窗"),
      chkSetupPW_(widgets::Named<QCheckBox>("chkSetupPW", "設定密碼")),
      edtPasswd_(PasswordEdit("edtPasswd")),
      showPassword_(widgets::Named<QCheckBox>("CheckBox_ShowPW", "顯示密碼")),
      edtPasswd2_(PasswordEdit("edtPasswd2")),
      confirm_(AddButton("確認", "BitBtn1", [this] { Confirm(); })),
      cancel_(AddRejectButton("取消", "BitBtn2")) {
    // The starting state is set before the signals are connected, so none of the handlers runs
    // during construction. EnableConfirm is therefore called by hand.
    chkSetupPW_->setChecked(true);
    confirm_->setDefault(true);
    LayOut();
    EnableConfirm();
    edtPasswd_->setFocus();

    widgets::On(chkSetupPW_, &QCheckBox::toggled, [this] { OnPasswordWanted(); });
    widgets::On(showPassword_, &QCheckBox::toggled, [this] { OnShowPassword(); });
    widgets::On(edtPasswd_, &QLineEdit::textChanged, [this] { EnableConfirm(); });
}

void TfmAskPdfPasswd::LayOut() {
    confirmationRow_ = {new QLabel("確認密碼"), edtPasswd2_, new QLabel("請再輸入相同密碼")};
    auto* fields = new QGridLayout;
    fields->addWidget(chkSetupPW_, 0, 0, 1, 3);
    fields->addWidget(new QLabel("密碼"), 1, 0);
    fields->addWidget(edtPasswd_, 1, 1);
    fields->addWidget(showPassword_, 1, 2);
    int column = 0;
    for (QWidget* widget : confirmationRow_) {
        QSizePolicy policy = widget->sizePolicy();
        // A hidden widget normally gives up its place in the layout. Keeping it stops the dialog
        // from shifting when the second entry is hidden.
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
        fields->addWidget(widget, 2, column++);
    }
    Body().addLayout(fields);
    Body().addWidget(Advice());

    const QList<QWidget*> order{showPassword_, edtPasswd_, edtPasswd2_, confirm_, cancel_, chkSetupPW_};
    // setTabOrder links two widgets at a time, so the loop chains each one to its predecessor.
    for (qsizetype index = 1; index < order.size(); ++index) {
        setTabOrder(order[index - 1], order[index]);
    }
}

void TfmAskPdfPasswd::OnPasswordWanted() {
    for (QLineEdit* edit : {edtPasswd_, edtPasswd2_}) {
        // Both entries are emptied on either change, so no old password survives in a disabled
        // field.
        edit->clear();
        edit->setEnabled(chkSetupPW_->isChecked());
    }
    showPassword_->setEnabled(chkSetupPW_->isChecked());
    EnableConfirm();
}

void TfmAskPdfPasswd::OnShowPassword() {
    const bool shown = showPassword_->isChecked();
    edtPasswd_->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    // The second entry starts afresh whenever the display changes, as it is not compared while
    // hidden. The focus goes to it only if it is visible and a first entry is there to repeat.
    edtPasswd2_->clear();
    for (QWidget* widget : confirmationRow_) {
        widget->setVisible(!shown);
    }
    (shown || edtPasswd_->text().isEmpty() ? edtPasswd_ : edtPasswd2_)->setFocus();
}

void TfmAskPdfPasswd::EnableConfirm() {
    // Two characters are enough to enable the button. A password of 2 to 7 characters is then
    // turned down by Objection with a message.
    confirm_->setEnabled(!chkSetupPW_->isChecked() || edtPasswd_->text().size() > 1);
}

// An empty result means that the input is accepted. The second entry counts only while the
// password is hidden.
QString TfmAskPdfPasswd::Objection() const {
    if (!chkSetupPW_->isChecked()) {
        return {};
    }
    if (edtPasswd_->text().size() < kShortestPassword) {
        return QString("密碼應為長度%1至%2位之英數字，請重新輸入！")
            .arg(kShortestPassword)
            .arg(kLongestPassword);
    }
    if (!showPassword_->isChecked() && edtPasswd2_->text() != edtPasswd_->text()) {
        return "輸入的\"密碼\"與\"確認密碼\"不一致，請重新輸入！";
    }
    return {};
}

void TfmAskPdfPasswd::Confirm() {
    const QString objection = Objection();
    if (objection.isEmpty()) {
        accept();
        return;
    }
    platform::ShowMessage(objection);
    edtPasswd_->setFocus();
    // Clearing the first entry also disables the confirm button through textChanged, until
    // something new is typed.
    edtPasswd_->clear();
    edtPasswd2_->clear();
}

}  // namespace upload
