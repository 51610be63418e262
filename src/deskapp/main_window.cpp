/*
 * Runs the main window around one table of actions: menu items, their shortcuts and the flow guide
 * all end in Run, which executes the action and then works out again what is enabled. An action is
 * enabled when the window-wide switch menuEnabled_ is on and its own optional check agrees.
 * BuildMenu fills the two lists that RefreshAvailability walks, so it comes first in the
 * constructor.
 */
#include "deskapp/main_window.h"

#include <QCloseEvent>
#include <QMenuBar>

#include "appbase/main_window_parts.h"
#include "appbase/start_up.h"
#include "common/log.h"
#include "common/program_registry.h"
#include "common/work_period.h"
#include "database/upgrade.h"
#include "deskapp/menu.h"
#include "platform/settings.h"
#include "widgets/guard.h"
#include "widgets/period_dialog.h"

namespace deskapp {
namespace {

using widgets::StatusKind;

/// The submenu of a menu or menu bar with this caption, added when there is none yet.
template <class Parent>
QMenu* Submenu(Parent& parent, const QString& caption) {
    // Captions are compared whole, including the "&" and its letter, so all paths that begin with
    // the same text share one menu.
    for (const QAction* action : parent.actions()) {
        if (action->text() == caption) {
            return action->menu();
        }
    }
    return parent.addMenu(caption);
}

}  // namespace

TQAVMainFormU8::TQAVMainFormU8()
    : MdiWindow(platform::Setting("Program", "Title")), actions_(MakeActions(*this)) {
    BuildMenu();
    ShowPeriod();
    if (common::ReadQavSetting("ShowWizard") == "1") {
        OpenGuide();
    }
    // Comes last so that it also reaches a guide opened just above.
    RefreshAvailability();
}

// The guide's callback calls Run on this window, so the children must go while actions_ and the
// menu lists still exist; the base class is destroyed only after them.
TQAVMainFormU8::~TQAVMainFormU8() {
    DeleteChildren();
}

void TQAVMainFormU8::BuildMenu() {
    for (const MenuItem& item : MainMenuItems()) {
        // A path has one or two parts: "其他(&F)" names a menu of the bar, while "X/Y" names submenu
        // Y inside menu X.
        const QStringList path = QString(item.menu).split('/');
        QMenu* menu = Submenu(*menuBar(), path.first());
        if (path.size() > 1) {
            menu = Submenu(*menu, path.last());
        }
        QAction* action = menu->addAction(item.caption);
        action->setShortcut(QKeySequence(item.shortcut));
        widgets::On(action, &QAction::triggered, [this, item] { Run(item.action); });
        menuActions_.emplace_back(action, item.action);
    }
    for (const MenuShortcut& item : MenuShortcuts()) {
        auto* opener = new QAction(this);
        opener->setShortcut(QKeySequence(item.shortcut));
        addAction(opener);
        QMenu* menu = Submenu(*menuBar(), item.menu);
        // Making the title the bar's active action drops its menu down.
        widgets::On(opener, &QAction::triggered,
                    [this, menu] { menuBar()->setActiveAction(menu->menuAction()); });
        menuOpeners_.push_back(opener);
    }
}

void TQAVMainFormU8::Run(Action action) {
    widgets::RunGuarded(actions_.at(action).run);
    RefreshAvailability();
}

bool TQAVMainFormU8::IsAvailable(Action action) const {
    const ActionEntry& entry = actions_.at(action);
    // An entry without a check counts as available; the left side then decides alone, and the
    // empty function is not called.
    return !entry.isAvailable || entry.isAvailable();
}

void TQAVMainFormU8::RefreshAvailability() {
    // The bar itself: with only its titles disabled it would still answer Alt+E and keep the keyboard.
    menuBar()->setEnabled(menuEnabled_);
    // The items are switched too, so that their shortcuts (F12) are free for the open screen.
    for (const auto& [item, action] : menuActions_) {
        item->setEnabled(menuEnabled_ && IsAvailable(action));
    }
    for (QAction* opener : menuOpeners_) {
        opener->setEnabled(menuEnabled_);
    }
    // The QPointer turns null when the guide is destroyed, so no dangling pointer is used here.
    if (guide_) {
        guide_->EnableAreas([this](Action action) { return IsAvailable(action); });
    }
}

void TQAVMainFormU8::OpenGuide() {
    auto guide = std::make_unique<TfrmFlow>([this](Action action) { Run(action); });
    // Taken before the move, which leaves `guide` empty.
    guide_ = guide.get();
    OpenPermanentChild(std::move(guide));
    appbase::ScheduleReminder(*guide_);
}

void TQAVMainFormU8::ShowGuide(const QString& size) {
    if (!guide_) {
        OpenGuide();
    }
    ActivateMdiChild(*guide_);
    guide_->PdResetFlowSize(size);
}

QString DatabaseFolderText() {
    return common::gDBPath + common::gWorkPeriod;
}

QString PeriodStatusText() {
    return "申報年期:" + common::gNextPeriod + " 資料所屬:" + common::gWorkPeriod;
}

void TQAVMainFormU8::ShowPeriod() {
    ShowStatusMsg(StatusKind::Error, "您的資料庫路徑為->" + DatabaseFolderText());
    ShowStatusMsg(StatusKind::Period, PeriodStatusText());
}

void TQAVMainFormU8::ChangePeriod() {
    const std::optional<QString> period = widgets::AskPeriod();
    if (!period) {
        return;
    }
    appbase::SwitchPeriod(*period);
    // The texts read the period globals, so they are shown after the switch.
    ShowPeriod();
    database::UpgradeDatabases();
    database::UpdateTaoyuanName();
    database::ApplyPeriodCorrections();
    common::WriteLog("DB更新成功");
}

void TQAVMainFormU8::MainMenu1Switch(bool enabled) {
    menuEnabled_ = enabled;
    widgets::RunGuarded([this] { RefreshAvailability(); });
}

void TQAVMainFormU8::closeEvent(QCloseEvent* event) {
    // Refused first, so that an exception in the guarded part leaves the window open. The exit
    // question is asked only when CloseScreens returned true.
    event->ignore();
    widgets::RunGuarded([&] { event->setAccepted(CloseScreens() && appbase::ConfirmExit()); });
}

}  // namespace deskapp
