/*
 * Builds the menu of the main window and connects it with the screens and with the change of
 * period. Each menu item is also kept in items_, so that MainMenu1Switch can turn its shortcut off
 * along with it. The flow page is made when first needed and then brought forward again. Wishes to
 * end the program, from the menu, the flow page or a failed check, come together in close() and so
 * in closeEvent.
 */
#include "annex/ui/main_window.h"

#include <QCloseEvent>
#include <QMenuBar>

#include "annex/folders.h"
#include "annex/ui/flow_page.h"
#include "annex/ui/screens.h"
#include "appbase/splash.h"
#include "appbase/start_up.h"
#include "common/audit_marks.h"
#include "common/program_registry.h"
#include "common/work_period.h"
#include "database/upgrade.h"
#include "platform/settings.h"
#include "widgets/guard.h"
#include "widgets/period_dialog.h"

namespace annex {

TQAVMainForm::TQAVMainForm() : MdiWindow(platform::Setting("Program", "AnnexTitle")) {
    BuildMenu();
    ShowPeriod();
    if (common::ReadQavSetting("ShowWizard") == "1") {
        ShowFlowPage();
    }
}

TQAVMainForm::~TQAVMainForm() {
    // The children go while this object is still whole. Left to the base class, they would outlive
    // flowPage_ and items_, which are destroyed before the base destructor runs.
    DeleteChildren();
}

void TQAVMainForm::BuildMenu() {
    QMenu* menu = menuBar()->addMenu("附件資料登錄及申報(&A)");
    AddItem(menu, "附件資料登錄及上傳", OpenAttachmentEntry, "Ctrl+A");
    AddItem(menu, "媒體檔申報", ShowMediaFiling);
    AddItem(
        menu, "離開(&Q)", [this] { close(); }, "F12");
    AddItem(menuBar()->addMenu("查詢作業(&C)"), "附件上傳結果查詢", OpenResultQuery);
    AddItem(menuBar()->addMenu("其他(&D)"), "所屬年月份變更", [this] { ChangePeriod(); });
    menu = menuBar()->addMenu("視窗排列(&W)");
    AddItem(menu, "水平並排(&H)", [this] { Area().tileSubWindows(); });
    AddItem(menu, "重疊顯示(&V)", [this] { Area().cascadeSubWindows(); });
    menu = menuBar()->addMenu("版本(&V)");
    AddItem(menu, "版本資訊(&V)", [this] { EndUnless(appbase::ShowSplash(appbase::SplashMode::About)); });
    AddItem(menu, "版本檢查(&C)",
            [this] { EndUnless(appbase::CheckVersionWhenOnline(appbase::OfflineNote::NotLogged)); });
    AddItem(
        menu, "上傳流程(&W)", [this] { ShowFlowPage(); }, "Ctrl+W");
}

void TQAVMainForm::AddItem(QMenu* menu, const QString& caption, std::function<void()> run,
                           const QString& shortcut) {
    QAction* item = menu->addAction(caption);
    // Without a shortcut the text is empty, which makes an empty key sequence and so assigns no
    // key.
    item->setShortcut(QKeySequence(shortcut));
    widgets::On(item, &QAction::triggered, std::move(run));
    items_ << item;
}

/// The items are switched too, for the sake of their shortcuts, and so is the flow page, which is a menu in
/// all but looks.
void TQAVMainForm::MainMenu1Switch(bool enabled) {
    menuBar()->setEnabled(enabled);
    for (QAction* item : items_) {
        item->setEnabled(enabled);
    }
    // The pointer is null until the page has been made, and becomes null again if the page is
    // destroyed.
    if (flowPage_) {
        flowPage_->setEnabled(enabled);
    }
}

void TQAVMainForm::ShowFlowPage() {
    if (!flowPage_) {
        auto page = std::make_unique<TfrmFlow>([this] { close(); });
        // The address is taken before the move, because page is empty afterwards.
        flowPage_ = page.get();
        OpenPermanentChild(std::move(page));
    }
    ActivateMdiChild(*flowPage_);
}

void TQAVMainForm::ShowPeriod() {
    // No separator is added between path and period, so the path has to end with one: D:/data/ and
    // 11302 give D:/data/11302/.
    ShowStatusMsg(widgets::StatusKind::Error,
                  "您的資料庫路徑為->" + common::gDBPath + common::gWorkPeriod + '/');
    ShowStatusMsg(widgets::StatusKind::Period,
                  "申報年期:" + common::gNextPeriod + " 資料所屬:" + common::gWorkPeriod);
}

void TQAVMainForm::ChangePeriod() {
    // Cancelling leaves the period as it is. Otherwise the switch comes first, since ShowPeriod
    // reads the shared period variables and the upgrade and the folders are meant for the new
    // period.
    if (const std::optional<QString> period = widgets::AskPeriod()) {
        appbase::SwitchPeriod(*period);
        ShowPeriod();
        database::UpgradeDatabases();
        EndUnless(PrepareAnnexFolders());
    }
}

void TQAVMainForm::EndUnless(bool goesOn) {
    if (!goesOn) {
        // This is a request: closeEvent may still refuse it when an open screen wants to stay.
        close();
    }
}

/// An open screen has its say first: it may know of attachments that have not been uploaded. This program
/// audits nothing, so the marks that go are those of programs that have ended.
void TQAVMainForm::closeEvent(QCloseEvent* event) {
    event->setAccepted(CloseScreens());
    // The marks are cleared once the closing is certain; a refused close leaves them alone.
    if (event->isAccepted()) {
        widgets::RunGuarded(common::ClearOwnAuditMarks);
    }
}

}  // namespace annex
