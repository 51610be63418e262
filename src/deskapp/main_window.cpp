#include "deskapp/main_window.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTabBar>

#include "appbase/main_window_parts.h"
#include "appbase/start_up.h"
#include "common/log.h"
#include "common/program_registry.h"
#include "common/version_file.h"
#include "common/work_period.h"
#include "database/upgrade.h"
#include "deskapp/menu.h"
#include "platform/settings.h"
#include "widgets/guard.h"
#include "widgets/period_dialog.h"

namespace deskapp {
namespace {

using widgets::StatusKind;

constexpr QSize kRestoredSize(1340, 700);

/// The submenu of a menu or menu bar with this caption, added when there is none yet.
template <class Parent>
QMenu* Submenu(Parent& parent, const QString& caption) {
    for (const QAction* action : parent.actions()) {
        if (action->text() == caption) {
            return action->menu();
        }
    }
    return parent.addMenu(caption);
}

}  // namespace

TQAVMainFormU8::TQAVMainFormU8() : actions_(MakeActions(*this)) {
    setWindowTitle(platform::Setting("Program", "Title") + " (Version " + common::gVersion + ")");
    area_->setViewMode(QMdiArea::TabbedView);
    area_->setDocumentMode(true);
    area_->setTabsClosable(true);
    area_->findChild<QTabBar*>()->setExpanding(false);
    setCentralWidget(area_);
    setStatusBar(status_);
    resize(kRestoredSize);
    BuildMenu();
    ShowPeriod();
    if (common::ReadQavSetting("ShowWizard") == "1") {
        OpenGuide();
    }
    RefreshAvailability();
}

// The screens go first: they release their menu locks through this shell.
TQAVMainFormU8::~TQAVMainFormU8() {
    qDeleteAll(area_->subWindowList());
}

void TQAVMainFormU8::BuildMenu() {
    for (const MenuItem& item : MainMenuItems()) {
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
}

void TQAVMainFormU8::Run(Action action) {
    widgets::RunGuarded(actions_.at(action).run);
    RefreshAvailability();
}

bool TQAVMainFormU8::IsAvailable(Action action) const {
    const ActionEntry& entry = actions_.at(action);
    return !entry.isAvailable || entry.isAvailable();
}

void TQAVMainFormU8::RefreshAvailability() {
    // The bar itself: with only its titles disabled it would still answer Alt+E and keep the keyboard.
    menuBar()->setEnabled(menuEnabled_);
    // The items are switched too, so that their shortcuts (F12) are free for the open screen.
    for (const auto& [item, action] : menuActions_) {
        item->setEnabled(menuEnabled_ && IsAvailable(action));
    }
    if (guide_) {
        guide_->EnableAreas([this](Action action) { return IsAvailable(action); });
    }
}

void TQAVMainFormU8::OpenGuide() {
    auto guide = std::make_unique<TfrmFlow>([this](Action action) { Run(action); });
    guide_ = guide.get();
    OpenMdiChild(std::move(guide));
    auto* tabs = area_->findChild<QTabBar*>();
    tabs->setTabButton(tabs->count() - 1, QTabBar::RightSide, nullptr);
    appbase::ScheduleReminder(*guide_);
}

void TQAVMainFormU8::ShowGuide(const QString& size) {
    if (!guide_) {
        OpenGuide();
    }
    ActivateMdiChild(*guide_);
    guide_->PdResetFlowSize(size);
}

void TQAVMainFormU8::ShowPeriod() {
    const QString folder = common::gDBPath + common::gWorkPeriod;
    const QString period = "申報年期:" + common::gNextPeriod + " 資料所屬:" + common::gWorkPeriod;
    ShowStatusMsg(StatusKind::Error, "您的資料庫路徑為->" + folder);
    ShowStatusMsg(StatusKind::Period, period);
    common::WriteLog("資料庫路徑為->" + folder);
    common::WriteLog(period);
}

void TQAVMainFormU8::ChangePeriod() {
    const std::optional<QString> period = widgets::AskPeriod();
    if (!period) {
        return;
    }
    const QString former = common::gWorkPeriod;
    appbase::SetUpPeriod(*period);
    try {
        database::dmQAV().ConnectPeriod();
    } catch (const std::exception&) {
        common::SetWorkPeriod(former);
        database::dmQAV().ConnectPeriod();
        throw;
    }
    ShowPeriod();
    database::UpgradeDatabases();
    database::UpdateTaoyuanName();
    database::ApplyPeriodCorrections();
    common::WriteLog("DB更新成功");
}

void TQAVMainFormU8::ShowStatusMsg(StatusKind kind, const QString& text) {
    status_->ShowStatusMsg(kind, text);
}

void TQAVMainFormU8::MainMenu1Switch(bool enabled) {
    menuEnabled_ = enabled;
    widgets::RunGuarded([this] { RefreshAvailability(); });
}

void TQAVMainFormU8::OpenMdiChild(std::unique_ptr<QWidget> window) {
    QMdiSubWindow* frame = area_->addSubWindow(window.release());
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setSystemMenu(nullptr);
    QPixmap blank(1, 1);
    blank.fill(Qt::transparent);
    frame->setWindowIcon(blank);
    ActivateMdiChild(*frame->widget());
    // Qt has moved the focus about, which leaves the first field's text unselected and no room to type.
    if (auto* edit = qobject_cast<QLineEdit*>(frame->focusWidget())) {
        edit->selectAll();
    }
}

QList<QWidget*> TQAVMainFormU8::MdiChildren() const {
    QList<QWidget*> children;
    for (const QMdiSubWindow* frame : area_->subWindowList()) {
        if (frame->widget() && !frame->isHidden()) {
            children << frame->widget();
        }
    }
    return children;
}

void TQAVMainFormU8::ActivateMdiChild(QWidget& window) {
    auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
    frame->showMaximized();
    area_->setActiveSubWindow(frame);
}

bool TQAVMainFormU8::CloseScreens() {
    return std::ranges::all_of(MdiChildren(), [this](QWidget* screen) {
        if (screen == guide_) {
            return true;
        }
        ActivateMdiChild(*screen);
        return screen->parentWidget()->close();
    });
}

void TQAVMainFormU8::closeEvent(QCloseEvent* event) {
    event->ignore();
    widgets::RunGuarded([&] { event->setAccepted(CloseScreens() && appbase::ConfirmExit()); });
}

}  // namespace deskapp
