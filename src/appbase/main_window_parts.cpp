/*
 * Small services around a program's main window: a delayed reminder after start-up, the question
 * before leaving, the link to the chat, and bringing windows forward. The reminder and the
 * deletion of audit marks run inside `RunGuarded`, so that an error there does not break off the
 * timer callback or the exit. The reminder's only state is a registry value, which the dialog
 * writes and `ScheduleReminder` reads on the next start.
 */
#include "appbase/main_window_parts.h"

#include <QApplication>
#include <QCheckBox>
#include <QTimer>

#include "common/audit_marks.h"
#include "platform/prompter.h"
#include "platform/registry.h"
#include "upload/sites.h"
#include "widgets/dialog.h"
#include "widgets/guard.h"
#include "widgets/look.h"
#include "widgets/web_links.h"

namespace appbase {
namespace {

constexpr char kReminderValue[] = "ShowQAVInfoMsg";
constexpr int kReminderDelayMs = 200;
constexpr int kReminderWidth = 420;

/// The welcome reminder.
class TfrmInfoMsg : public widgets::Dialog {
public:
    TfrmInfoMsg() : Dialog("提示訊息") {
        QLabel* text = widgets::PlainLabel(
            "歡迎使用營業稅Lumivane系統，提醒您先備妥帳號密碼或工商憑證IC卡以利辦理申報上傳。",
            widgets::kNavy);
        text->setWordWrap(true);
        auto* known = widgets::Named<QCheckBox>("chk", "已知道，下次不再提醒");
        // Each click stores the choice at once, whichever way the dialog is closed. Ticking writes
        // "N"; unticking writes an empty value, which `ScheduleReminder` treats as "show again".
        widgets::OnClick(
            known, [known] { platform::QavRegistry().Write(kReminderValue, known->isChecked() ? "N" : ""); });
        Body().addWidget(text);
        Body().addWidget(known);
        AddAcceptButton("確認", "btnOK")->setFocus();
        setMinimumWidth(kReminderWidth);
    }
};

}  // namespace

void ScheduleReminder(QWidget& window) {
    // `window` is the timer's context object: if it is destroyed within the 200 ms, the reminder
    // is dropped.
    QTimer::singleShot(kReminderDelayMs, &window, [] {
        widgets::RunGuarded([] {
            if (platform::QavRegistry().Read(kReminderValue) != "N") {
                TfrmInfoMsg().ShowModal();
            }
        });
    });
}

bool ConfirmExit() {
    const QString warning =
        "『離開系統』會清除您的電腦所有執行過本系統審核步驟的紀錄，之後重新進入本系統要申報上傳，審核步驟必須"
        "全部重新執行。";
    const QString question = "您確定要離開系統嗎？";
    if (!common::HasMarksToClear()) {
        return platform::MsgYesNo(question, "離開系統");
    }
    if (!platform::MsgYesNoDestructive(warning + question, "離開系統")) {
        return false;
    }
    widgets::RunGuarded(common::ClearOwnAuditMarks);  // a failure is told, but must not keep the user in
    return true;
}

void OpenChat() {
    widgets::OpenLink(upload::GetSiteKind() == upload::SiteKind::Test ? "ChatTest" : "Chat");
}

void BringToFront(QWidget* window) {
    if (!window) {
        return;
    }
    // Only the minimized bit is cleared, so a window that was maximized comes back maximized.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
}

void ActivateOwnWindows() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            BringToFront(window);
        }
    }
    // Raised last so that the loop cannot leave it covered. Without a modal window this passes
    // null, which `BringToFront` ignores.
    BringToFront(QApplication::activeModalWidget());
}

}  // namespace appbase
