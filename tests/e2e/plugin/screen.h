#pragma once

#include <QWidget>

// What a user sees of a program.
namespace e2e {

/// The window that the user has to deal with, if there is one.
QWidget* FrontWindow();

/// The title and the visible texts of a window, one a line. An entry box reads "<objectName>=<text>", and a
/// row of a list or table has "|" between its cells.
QString ReadWindow(const QWidget& window);

/// The visible, enabled control with this object name, or else the button whose caption contains it, blanks
/// aside.
QWidget* FindControl(const QWidget& window, const QString& name);

}  // namespace e2e
