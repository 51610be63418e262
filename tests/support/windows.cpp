/*
 * Acts as the user of the windows under test: shows them, types, clicks and answers modal dialogs.
 * A modal dialog blocks the code that opens it, so its script is queued with OnNextDialog
 * beforehand, and a timer running in the dialog's own event loop hands the script over through
 * PollForDialog and Drive. The queue and the list of dialogs being driven are shared by these
 * functions without a lock, on the GUI thread.
 */
#include "support/windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <deque>

#include "platform/files.h"
#include "widgets/wait_window.h"

namespace support {
namespace {

std::deque<std::function<void(QWidget&)>> dialogScripts;
QList<QWidget*> drivenDialogs;

QWidget* FocusTarget() {
    QWidget* target =
        QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (!target) {
        throw std::runtime_error("no window has the keyboard");
    }
    return target;
}

void Drive(QWidget& dialog, const std::function<void(QWidget&)>& script) {
    // The script may delete the dialog, so it is looked at afterwards only through this pointer.
    const QPointer<QWidget> alive(&dialog);
    drivenDialogs << &dialog;
    try {
        ShowActive(dialog);
        script(dialog);
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
    drivenDialogs.removeLast();
    if (alive && alive->isVisible()) {
        ADD_FAILURE() << "dialog left open: " << alive->windowTitle().toStdString();
        // Hiding ends the dialog's exec(), so the test goes on instead of hanging.
        alive->hide();
    }
}

void PollForDialog() {
    if (dialogScripts.empty()) {
        return;
    }
    // Armed before driving, because a script may open the next dialog from inside this one.
    QTimer::singleShot(1, PollForDialog);
    QWidget* dialog = QApplication::activeModalWidget();
    // A wait window comes and goes with its work; the scripts are for what the user answers.
    if (dialog && !drivenDialogs.contains(dialog) && !dynamic_cast<widgets::TfrmWait*>(dialog)) {
        const auto script = std::move(dialogScripts.front());
        // Taken off the queue before it runs, because the script may queue others or open a dialog
        // that needs the next one.
        dialogScripts.pop_front();
        Drive(*dialog, script);
    }
}

}  // namespace

void ShowActive(QWidget& window) {
    window.show();
    // Asked again and again: a window that opens and closes meanwhile does not hand the keyboard back.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        window.window()->activateWindow();
        return window.isActiveWindow();
    }));
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(FocusTarget(), key, modifiers);
    QCoreApplication::processEvents();
}

void PressInWindow(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // Qt itself picks the widget that gets the key here, whereas Press names it. The window must
    // have been shown before, as it has no handle until then.
    QTest::keyClick(window.window()->windowHandle(), key, modifiers);
    QCoreApplication::processEvents();
}

void Type(const QString& text) {
    for (const QChar character : text) {
        if (character == '\n' || character == '\t') {
            Press(character == '\n' ? Qt::Key_Return : Qt::Key_Tab);
        } else if (character.unicode() < 0x80) {
            // The target is looked up anew for each character, because a Tab or Return before it
            // may have moved the focus.
            QTest::keyClick(FocusTarget(), character.toLatin1());
        } else {
            // Other characters arrive as committed text, as from an input method, not as key
            // presses.
            QInputMethodEvent composed;
            composed.setCommitString(character);
            QCoreApplication::sendEvent(FocusTarget(), &composed);
        }
    }
    QCoreApplication::processEvents();
}

void Click(QWidget& window, const QString& caption) {
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // The caption is compared with its mnemonic mark: "Save" finds "&Save" but not "Sa&ve".
        if (button->isVisible() && button->text().contains(caption)) {
            EXPECT_TRUE(button->isEnabled()) << caption.toStdString();
            // Returns only after a modal dialog that the button opens has closed, so the script
            // for it must be queued earlier.
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << caption.toStdString();
}

void OnNextDialog(std::function<void(QWidget&)> drive) {
    dialogScripts.push_back(std::move(drive));
    QTimer::singleShot(0, PollForDialog);
}

void PrintToPdfInTheNextDialog(const QString& pdf) {
    // The path is captured by value, since the script runs after this function has returned.
    OnNextDialog([pdf](QWidget& dialog) {
        auto& printers = Child<QComboBox>(dialog, "printers");
        printers.setCurrentIndex(printers.count() - 1);  // the PDF file comes last
        Child<QLineEdit>(dialog, "filename").setText(pdf);
        dynamic_cast<QDialog&>(dialog).accept();
    });
}

int DiscardDialogScripts() {
    // Emptying the queue also stops the polling at its next turn. A count above 0 tells the caller
    // that expected dialogs never came.
    return static_cast<int>(std::exchange(dialogScripts, {}).size());
}

void Snapshot(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("QAV_SNAPSHOTS");
    if (!folder.isEmpty()) {
        platform::MakeFolder(folder);
        window.grab().save(platform::JoinPath(folder, name + ".png"));
    }
}

}  // namespace support
