/*
 * Walks the user through a `DisketteCheck`, showing the controls that suit its current step. The
 * check alone knows the step: the window keeps no copy and rereads it in Refresh after a button
 * press or a change of drive. Next gives the check the chosen drive and the typed password, then
 * accepts once the check has passed, rejects once it has given up, and otherwise redraws.
 */
#include "upload/ui/diskette_wizard.h"

#include "widgets/guard.h"
#include "widgets/look.h"

namespace upload {
namespace {

using Step = DisketteCheck::Step;

constexpr QSize kWizardSize(460, 220);

QString Instruction(Step step) {
    switch (step) {
        case Step::Certificate:
            return "請選擇磁碟機, 並插入憑證磁片...";
        case Step::Key:
            return "請選擇磁碟機, 並插入私秘金鑰磁片...";
        case Step::Passed:
            return "憑證驗對成功, 請按完成鈕結束驗對程序.";
        default:
            return "請輸入憑證密碼...";
    }
}

}  // namespace

TfrmGCACheckKey::TfrmGCACheckKey(DisketteCheck& check, const QString& title)
    : Dialog(title.isEmpty() ? "GCA 憑證檢查" : title), check_(check) {
    edPassword_->setEchoMode(QLineEdit::Password);
    rdoDiskA_->setChecked(true);
    labFolder_->setTextFormat(Qt::PlainText);
    labFolder_->setWordWrap(true);
    widgets::SetTextColor(*labFolder_, widgets::kHintGrey);
    for (QWidget* control : QList<QWidget*>{labMassage_, rdoDiskA_, rdoDiskB_, labFolder_, edPassword_}) {
        Body().addWidget(control);
    }
    Body().addStretch();

    btnPrior_ = AddButton("上一步(&B)", "btnPrior", [this] {
        check_.Prior();
        Refresh();
    });
    btnNext_ = AddButton("下一步(&N)", "btnNext", [this] { Next(); });
    btnNext_->setDefault(true);
    btnClose_ = AddRejectButton("取消", "btnClose");
    // Watching one button is enough: the two exclude each other, so choosing B also toggles A.
    widgets::On(rdoDiskA_, &QRadioButton::toggled, [this] { Refresh(); });
    setMinimumSize(kWizardSize);
    // Comes last because Refresh uses all three buttons, which are null until they are added
    // above.
    Refresh();
}

// Escape and the window's close button also arrive here. Refresh disables btnClose_ once the check
// has passed, so from then on the window ends only through Next, with acceptance.
void TfrmGCACheckKey::reject() {
    if (btnClose_->isEnabled()) {
        Dialog::reject();
    }
}

void TfrmGCACheckKey::Next() {
    if (check_.Current() == Step::Passed) {
        accept();
        return;
    }
    check_.Next(rdoDiskA_->isChecked() ? Drive::A : Drive::B, edPassword_->text());
    // Cleared whatever the outcome, so a second attempt starts from an empty field.
    edPassword_->clear();
    if (check_.Current() == Step::GivenUp) {
        // Goes through because btnClose_ is still enabled from the last Refresh, which saw a step
        // other than Passed.
        reject();
    } else {
        Refresh();
    }
}

void TfrmGCACheckKey::Refresh() {
    const Step step = check_.Current();
    // At Key, for example, the drives and folder show, the password is hidden and btnPrior_ is
    // enabled; at Certificate btnPrior_ is disabled.
    const bool choosesDrive = step == Step::Certificate || step == Step::Key;
    const bool passed = step == Step::Passed;
    labMassage_->setText(Instruction(step));
    labFolder_->setText("資料夾：" + DriveFolder(rdoDiskA_->isChecked() ? Drive::A : Drive::B));
    for (QWidget* control : QList<QWidget*>{rdoDiskA_, rdoDiskB_, labFolder_}) {
        control->setVisible(choosesDrive);
    }
    edPassword_->setVisible(step == Step::Password);
    btnPrior_->setEnabled(step == Step::Key || step == Step::Password);
    btnNext_->setText(passed ? "完成" : "下一步(&N)");
    btnClose_->setEnabled(!passed);

    if (choosesDrive) {
        (rdoDiskA_->isChecked() ? rdoDiskA_ : rdoDiskB_)->setFocus();
    } else if (passed) {
        btnNext_->setFocus();
    } else {
        edPassword_->setFocus();
    }
}

}  // namespace upload
