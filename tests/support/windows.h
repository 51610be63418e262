#pragma once

#include <QWidget>
#include <functional>

#include <gtest/gtest.h>

// Driving windows as a user does.
namespace support {

/// Shows the window and gives it the keyboard.
void ShowActive(QWidget& window);

/// Sends a key to whatever has the focus; shortcuts fire as for a real key.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});

/// Sends a key as the window system delivers one to the window: one that a modal window blocks does not get
/// it, nor do its shortcuts fire unless it is the active window.
void PressInWindow(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = {});

/// Types into whatever has the focus. "\n" is Enter and "\t" is Tab; Chinese arrives as from an input method.
void Type(const QString& text);

/// Clicks the visible button whose caption contains `caption`.
void Click(QWidget& window, const QString& caption);

/// The control with this object name. Throws when there is none of that type.
template <class Control>
Control& Child(const QObject& window, const QString& name) {
    auto* control = dynamic_cast<Control*>(window.findChild<QObject*>(name));
    if (!control) {
        throw std::runtime_error("no control named " + name.toStdString());
    }
    return *control;
}

/// Queues `drive` for the next modal window that opens, other than a wait window; several calls serve
/// successive or nested windows. `drive` must close the window: one left open is closed, and fails the test.
void OnNextDialog(std::function<void(QWidget&)> drive);

/// Accepts the next print dialog with the PDF file `pdf` as its printer.
void PrintToPdfInTheNextDialog(const QString& pdf);

/// Drops what OnNextDialog still holds and says how much that was. The test program calls it after each test.
int DiscardDialogScripts();

/// Saves a picture of the window as $QAV_SNAPSHOTS/<name>.png, when that variable is set.
void Snapshot(QWidget& window, const QString& name);

}  // namespace support
