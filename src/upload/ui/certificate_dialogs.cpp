/*
 * Provides three modal questions for authentication: the kind of certificate, the account password
 * and the card's PIN. Each constructor builds its window, and Ask shows it and returns the entry,
 * or nothing when the window was not accepted. The password window also checks the strength of
 * what was typed, and a weak password closes it as a cancel would.
 */
#include "upload/ui/certificate_dialogs.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>

#include "platform/prompter.h"
#include "upload/certificates/password_rule.h"
#include "upload/sites.h"
#include "widgets/guard.h"
#include "widgets/look.h"

namespace upload {
namespace {

using widgets::Named;

constexpr char kCaption[] = "營業稅上傳作業";
constexpr int kDialogWidth = 320;
/// "確認" wakes up at this many characters.
constexpr int kShortestEntry = 4;

/// An eye, struck through while the password is masked.
QIcon EyeIcon(bool masked) {
    // Drawn on a 48 by 48 canvas. Each lid is a curve from x = 4 to x = 44 at height 24; with
    // control points at heights 0 and 48 the curves peak at 12 and 36, which leaves room for the
    // pupil of radius 5.
    constexpr int kSize = 48;
    QPixmap picture(kSize, kSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(widgets::kHintGrey, 4, Qt::SolidLine, Qt::RoundCap));
    QPainterPath lids({4, 24});
    lids.quadTo(24, 0, 44, 24);
    lids.quadTo(24, 48, 4, 24);
    painter.drawPath(lids);
    painter.drawEllipse(QPoint(24, 24), 5, 5);
    if (masked) {
        painter.drawLine(10, 40, 38, 8);
    }
    return picture;
}

}  // namespace

TfmAskCertType::TfmAskCertType(bool offersCitizenCard) : Dialog(kCaption) {
    auto* group = Named<QGroupBox>("rgCERT_TP", "選擇憑證種類");
    auto* items = new QVBoxLayout(group);
    const auto offer = [&](CertKind kind, const QString& caption) {
        auto* item = new QRadioButton(caption);
        // The enum value serves as the button's id, and Ask casts the checked id back. A kind
        // offered here therefore needs no further mapping.
        kinds_.addButton(item, static_cast<int>(kind));
        items->addWidget(item);
    };
    offer(CertKind::Password, "帳號密碼");
    offer(CertKind::BusinessCard, "工商憑證");
    if (offersCitizenCard) {
        offer(CertKind::CitizenCard, "自然人憑證");
    }
    Body().addWidget(group);
    AddAcceptButton("確認", "BitBtn1");
    setMinimumWidth(kDialogWidth);
    // One button is checked from the start, so Ask always finds a valid id and never the -1 of an
    // empty choice.
    kinds_.buttons().front()->setChecked(true);
    kinds_.buttons().front()->setFocus();
}

std::optional<CertKind> TfmAskCertType::Ask() {
    return ShowModal() ? std::optional(static_cast<CertKind>(kinds_.checkedId())) : std::nullopt;
}

TfmAskCertPasswd::TfmAskCertPasswd(const QString& account) : Dialog(kCaption) {
    auto* edtBAN = Named<QLineEdit>("edtBAN", account);
    // Shown for information only: it can be neither edited nor reached with the Tab key.
    edtBAN->setReadOnly(true);
    edtBAN->setFocusPolicy(Qt::NoFocus);
    edtPasswd_->setMaxLength(kMaxPasswordLength);
    edtPasswd_->setEchoMode(QLineEdit::Password);
    AddRevealButton();
    auto* fields = new QFormLayout;
    fields->addRow("帳號", edtBAN);
    fields->addRow("密碼", edtPasswd_);
    Body().addLayout(fields);

    // Goes through Confirm instead of accepting directly, so that the strength check can still
    // turn the entry down.
    QPushButton* confirm = AddButton("確認", "btnOk", [this] { Confirm(); });
    confirm->setDefault(true);
    // The field starts empty, and textChanged fires only on a change, so the button must be
    // disabled by hand at first.
    confirm->setEnabled(false);
    AddRejectButton("取消");
    // Three characters leave the button disabled, four enable it. This is only a first hurdle;
    // Confirm applies the real rule.
    widgets::On(edtPasswd_, &QLineEdit::textChanged,
                [this, confirm] { confirm->setEnabled(edtPasswd_->text().size() >= kShortestEntry); });
    setMinimumWidth(kDialogWidth);
    edtPasswd_->setFocus();
}

std::optional<QString> TfmAskCertPasswd::Ask() {
    return ShowModal() ? std::optional(edtPasswd_->text()) : std::nullopt;
}

void TfmAskCertPasswd::AddRevealButton() {
    QAction* eye = edtPasswd_->addAction(EyeIcon(true), QLineEdit::TrailingPosition);
    eye->setObjectName("ImgEye");
    eye->setShortcut(Qt::Key_F8);
    eye->setToolTip("顯示或隱藏密碼 (F8)");
    widgets::On(eye, &QAction::triggered, [this, eye] {
        // True when the text is readable now, since pressing then hides it. The icon is redrawn
        // from the same value, so it shows the state after the press.
        const bool mask = edtPasswd_->echoMode() == QLineEdit::Normal;
        edtPasswd_->setEchoMode(mask ? QLineEdit::Password : QLineEdit::Normal);
        eye->setIcon(EyeIcon(mask));
    });
}

void TfmAskCertPasswd::Confirm() {
    if (CheckPasswdStrength(edtPasswd_->text(), true)) {
        accept();
        return;
    }
    // Yes and no both end in reject, so a weak password never leaves the dialog and Ask gives
    // nothing. Yes merely opens the portal's password page first.
    if (platform::MsgYesNo(
            "您輸入的密碼強度不足，密碼長度應為8至12碼，\r\n且字元組合至少自英文大寫、英文小寫、數字及\r\n"
            "特殊符號!@#$^*()擇取3類組成，請完成密碼強化\r\n，再進行上傳作業；是否進行密碼修改或重設作業？",
            "認證密碼檢核")) {
        OpenURLByIE(PortalUrl("/password.html"));
    }
    reject();
}

TfmInputPIN::TfmInputPIN() : Dialog("憑證 IC 卡") {
    edtPIN_->setEchoMode(QLineEdit::Password);
    Body().addWidget(widgets::PlainLabel("請輸入 PIN 碼："));
    Body().addWidget(edtPIN_);
    AddAcceptButton("確定");
    AddRejectButton("取消");
    setMinimumWidth(kDialogWidth);
    edtPIN_->setFocus();
}

// No rule is applied to the PIN here. An accepted empty field gives an empty text, which callers
// must tell apart from the nothing of a cancel.
std::optional<QString> TfmInputPIN::Ask() {
    return ShowModal() ? std::optional(edtPIN_->text()) : std::nullopt;
}

}  // namespace upload
