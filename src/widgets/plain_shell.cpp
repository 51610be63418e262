/*
 * Opens screens as top-level windows that delete themselves when closed. The list holds QPointers,
 * which turn null at that moment, so it never refers to a dead window.
 */
#include "widgets/plain_shell.h"

#include <QApplication>

namespace widgets {

PlainShell::~PlainShell() {
    DeleteChildren();
}

void PlainShell::DeleteChildren() {
    // Emptied before the first delete, so a destructor that reaches this shell finds no
    // half-deleted list.
    for (const QPointer<QWidget>& child : std::exchange(children_, {})) {
        delete child.data();
    }
}

void PlainShell::OpenMdiChild(std::unique_ptr<QWidget> window) {
    QWidget* child = window.release();
    child->setAttribute(Qt::WA_DeleteOnClose);
    children_ << child;
    ActivateMdiChild(*child);
}

QList<QWidget*> PlainShell::MdiChildren() const {
    QList<QWidget*> open;
    for (const QPointer<QWidget>& child : children_) {
        if (child && child->isVisible()) {
            open << child;
        }
    }
    return open;
}

void PlainShell::ActivateMdiChild(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

QWidget* PlainShell::Window() {
    return QApplication::activeWindow();
}

}  // namespace widgets
