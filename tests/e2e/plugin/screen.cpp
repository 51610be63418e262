/*
 * Reads the host's widgets as plain text and finds the one a request names. FrontWindow picks the
 * window, and ReadWindow and FindControl both work on what VisibleControls leaves of it, so a
 * control that is covered or hidden can be neither read nor focused. Nothing is cached: each call
 * walks the widgets anew.
 */
#include "e2e/plugin/screen.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace e2e {
namespace {

/// Without the screens that lie behind the current tab.
QList<QWidget*> VisibleControls(const QWidget& window) {
    QList<QWidget*> controls = window.findChildren<QWidget*>();
    const auto* area = window.findChild<QMdiArea*>();
    controls.removeIf([&](const QWidget* control) {
        const QMdiSubWindow* front = area ? area->currentSubWindow() : nullptr;
        // With subwindows A and B in the area and B current, a label in A is dropped and one in B
        // stays. Controls outside the area stay too, and without a current subwindow nothing
        // counts as covered.
        const bool covered = front && area->isAncestorOf(control) && !front->isAncestorOf(control);
        return covered || !control->isVisible() || control->window() != &window;
    });
    return controls;
}

QString ReadRows(const QAbstractItemView& view) {
    const QAbstractItemModel& model = *view.model();
    QStringList rows;
    for (int row = 0; row < model.rowCount(view.rootIndex()); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(view.rootIndex()); ++column) {
            cells << model.index(row, column, view.rootIndex()).data().toString();
        }
        rows << cells.join('|');
    }
    return rows.join('\n');
}

QString ReadControl(const QWidget& control) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control)) {
        return edit->objectName() + '=' + edit->displayText();
    }
    if (const auto* view = qobject_cast<const QAbstractItemView*>(&control)) {
        return qobject_cast<const QHeaderView*>(view) ? QString() : ReadRows(*view);
    }
    QString text;
    // A property that the control lacks reads as an empty string, so each kind of widget adds just
    // the ones it has.
    for (const char* property : {"text", "plainText", "title"}) {
        text += control.property(property).toString();
    }
    return text;
}

}  // namespace

QWidget* FrontWindow() {
    for (QWidget* window : {QApplication::activePopupWidget(), QApplication::activeModalWidget()}) {
        if (window) {
            return window;
        }
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // A splash screen's flags include all the bits of Qt::ToolTip, so it is passed over as
        // well.
        if (window->isVisible() && !window->windowFlags().testFlag(Qt::ToolTip)) {
            return window;
        }
    }
    return nullptr;
}

QString ReadWindow(const QWidget& window) {
    QStringList lines{window.windowTitle()};
    for (const QWidget* control : VisibleControls(window)) {
        lines << ReadControl(*control);
    }
    lines.removeAll({});
    return lines.join('\n') + '\n';
}

QWidget* FindControl(const QWidget& window, const QString& name) {
    for (QWidget* control : VisibleControls(window)) {
        const auto* button = qobject_cast<QAbstractButton*>(control);
        // Blanks are taken out of the caption but not out of the name: "O K" is found by "OK", not
        // by "O K".
        const bool captioned = button && button->text().remove(' ').contains(name);
        if (control->isEnabled() && (control->objectName() == name || captioned)) {
            return control;
        }
    }
    return nullptr;
}

}  // namespace e2e
