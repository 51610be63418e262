/*
 * Shows errors, longer explanations and the instalment notice in modal windows. The error window
 * reports whether help was asked for, which lets its caller follow it with an explanation. The
 * explanation and the instalment notice share one kind of read-only text field.
 */
#include "upload/ui/message_dialogs.h"

#include <QPlainTextEdit>

#include "upload/instalments.h"
#include "upload/sites.h"
#include "widgets/look.h"

namespace upload {
namespace {

constexpr int kErrorWidth = 380;
constexpr int kMemoWidth = 637;
constexpr int kLowMemoHeight = 150;
constexpr int kMemoHeight = 300;

QPlainTextEdit* Memo(const QString& text) {
    auto* memo = widgets::Named<QPlainTextEdit>("Memo1", widgets::WithLineFeeds(text));
    memo->setReadOnly(true);
    memo->setTabChangesFocus(true);
    return memo;
}

}  // namespace

TfrmDialgForm::TfrmDialgForm(const QString& message) : Dialog("異常") {
    QLabel* label = widgets::PlainLabel(message);
    label->setObjectName("Label1");
    label->setWordWrap(true);
    Body().addWidget(label);
    AddAcceptButton("Ok", "Button1")->setFocus();
    AddButton("Help", "Button2", [this] {
        // Both buttons accept the dialog, so this flag is what tells Help from Ok.
        helpWanted_ = true;
        accept();
    });
    setMinimumWidth(kErrorWidth);
}

bool TfrmDialgForm::AskForHelp() {
    return ShowModal() && helpWanted_;
}

void TfrmMsgForm::PdShowDescription(const QString& message, const QString& caption,
                                    widgets::NoticeButton button) {
    // Shared by all calls for the life of the program: after a call with caption "X", one with an
    // empty caption shows "X" again.
    static QString lastCaption = "說明";
    if (!caption.isEmpty()) {
        lastCaption = caption;
    }
    // The button also decides the look: OK gives blue text and a height of 150, any other button
    // plain text and 300.
    const bool brief = button == widgets::NoticeButton::OK;
    widgets::Dialog window(lastCaption);
    window.setWindowFlag(Qt::WindowStaysOnTopHint);
    QPlainTextEdit* memo = Memo(message);
    if (brief) {
        widgets::SetTextColor(*memo, Qt::blue);
    }
    window.Body().addWidget(memo);
    window.AddAcceptButton(brief ? "確定" : "關閉視窗", "BitBtn5")->setFocus();
    window.resize(kMemoWidth, brief ? kLowMemoHeight : kMemoHeight);
    window.ShowModal();
}

TfrmMsgINSTAL_MK::TfrmMsgINSTAL_MK(const QString& udrurl, const QString& udrdata) : Dialog("上傳") {
    Body().addWidget(Memo(InstalmentNoticeText()));
    // Both strings are captured by value because the handler runs after the constructor's
    // arguments may be gone.
    QPushButton* open = AddButton("開啟網頁", "btnOpen", [this, udrurl, udrdata] {
        OpenOwnFile(WriteInstalmentPage(udrurl, udrdata));
        accept();
    });
    // Without a web address the notice can still be read, but there is no page to open.
    open->setEnabled(IsWebAddress(udrurl));
    AddRejectButton("關閉視窗", "btnClose")->setFocus();
    resize(kMemoWidth, kMemoHeight);
}

}  // namespace upload
