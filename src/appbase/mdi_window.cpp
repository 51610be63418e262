/*
 * A tabbed shell that shows screens as maximized subwindows of one `QMdiArea`. `OpenMdiChild`
 * wraps a screen in a frame, and from then on the frame is the screen's parent, which activation
 * and closing go through. The area owns the frames, so `permanent_` is merely compared, to spare
 * that screen when the others are closed.
 */
#include "appbase/mdi_window.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabBar>

#include "common/version_file.h"

namespace appbase {
namespace {

constexpr QSize kRestoredSize(1340, 700);

}  // namespace

MdiWindow::MdiWindow(const QString& title) {
    setWindowTitle(title + " (Version " + common::gVersion + ")");
    area_->setViewMode(QMdiArea::TabbedView);
    area_->setDocumentMode(true);
    area_->setTabsClosable(true);
    // The tab bar comes into being with the tabbed view mode, so this must follow `setViewMode`;
    // before it `findChild` would return null.
    area_->findChild<QTabBar*>()->setExpanding(false);
    setCentralWidget(area_);
    setStatusBar(status_);
    resize(kRestoredSize);
}

void MdiWindow::ShowStatusMsg(widgets::StatusKind kind, const QString& text) {
    status_->ShowStatusMsg(kind, text);
}

void MdiWindow::OpenMdiChild(std::unique_ptr<QWidget> window) {
    QMdiSubWindow* frame = area_->addSubWindow(window.release());
    // Ownership has passed to the frame, so closing the tab deletes the screen with it.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setSystemMenu(nullptr);
    // A null icon would make Qt fall back to a default one; a transparent pixel shows nothing.
    QPixmap blank(1, 1);
    blank.fill(Qt::transparent);
    frame->setWindowIcon(blank);
    ActivateMdiChild(*frame->widget());
    // Qt has moved the focus about, which leaves the first field's text unselected and no room to type.
    if (auto* edit = qobject_cast<QLineEdit*>(frame->focusWidget())) {
        edit->selectAll();
    }
}

QList<QWidget*> MdiWindow::MdiChildren() const {
    QList<QWidget*> children;
    for (const QMdiSubWindow* frame : area_->subWindowList()) {
        // A closed frame is hidden first and deleted later, and may still be in the list until
        // then.
        if (frame->widget() && !frame->isHidden()) {
            children << frame->widget();
        }
    }
    return children;
}

void MdiWindow::ActivateMdiChild(QWidget& window) {
    // Works only for a widget opened through `OpenMdiChild`; for another one the cast yields null.
    auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
    frame->showMaximized();
    area_->setActiveSubWindow(frame);
}

void MdiWindow::OpenPermanentChild(std::unique_ptr<QWidget> window) {
    permanent_ = window.get();
    OpenMdiChild(std::move(window));
    auto* tabs = area_->findChild<QTabBar*>();
    // The screen just opened has the last tab, hence `count() - 1`.
    tabs->setTabButton(tabs->count() - 1, QTabBar::RightSide, nullptr);
}

bool MdiWindow::CloseScreens() {
    // Stops at the first screen that refuses, which is then in front, while the later ones stay
    // open. `MdiChildren` returns a list of its own, so closing frames does not disturb the loop.
    return std::ranges::all_of(MdiChildren(), [this](QWidget* screen) {
        if (screen == permanent_) {
            return true;
        }
        ActivateMdiChild(*screen);
        return screen->parentWidget()->close();
    });
}

void MdiWindow::DeleteChildren() {
    qDeleteAll(area_->subWindowList());
}

}  // namespace appbase
