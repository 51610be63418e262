#pragma once

#include <QWidget>

namespace appbase {

/// Shows the welcome reminder shortly after `window` has appeared, unless the user has switched it off.
void ScheduleReminder(QWidget& window);

/// Asks whether to leave, warning when audit marks would be lost, with No focused then. On Yes the marks of
/// this program's runs are deleted, and those of programs that have ended.
bool ConfirmExit();

/// Opens the customer-service chat of the site that the program talks to.
void OpenChat();

/// Restores and raises the window, for a second instance that gives way to this one.
void BringToFront(QWidget* window);

/// The same for all visible windows, the modal one last.
void ActivateOwnWindows();

}  // namespace appbase
