/*
 * Turns request lines from a local socket into queued closures and runs them one by one inside the
 * host's event loop. Whenever the loop is about to block, OnIdle looks for an unread line and
 * posts a Step. Step asks TakesInput whether a key would get through, lets Accept check the
 * request and fill strokes_, replies, and runs the front stroke. Strokes left over move on only
 * while a further request waits in the socket, so the client must keep sending.
 */
#include "e2e/plugin/remote_keyboard.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QJsonDocument>
#include <QListView>
#include <QTest>

#include "e2e/plugin/screen.h"

namespace e2e {
namespace {

constexpr int kPulseMs = 5;
constexpr char kWaitWindowTitle[] = "Wait...";

QWidget* KeyTarget() {
    QWidget* focused = QApplication::activePopupWidget() ? nullptr : QApplication::focusWidget();
    return focused ? focused : FrontWindow();
}

}  // namespace

RemoteKeyboard::RemoteKeyboard(const QString& socket) {
    socket_.connectToServer(socket);
    // Only a loop that waits sends this signal; work that merely keeps its window alive does not.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &RemoteKeyboard::OnIdle);
    pulse_.start(kPulseMs);
}

bool RemoteKeyboard::event(QEvent* event) {
    probeArrived_ |= event->type() == QEvent::KeyPress;
    return QObject::event(event);
}

void RemoteKeyboard::OnIdle() {
    if (socket_.state() == QLocalSocket::UnconnectedState) {
        std::_Exit(EXIT_FAILURE);  // The test is over, and nobody else will close this program.
    }
    // The flag is set only once a line is there, and it keeps later idle signals from posting a
    // second Step.
    if (socket_.canReadLine() && !std::exchange(stepIsPosted_, true)) {
        QMetaObject::invokeMethod(
            this, [this] { Step(); }, Qt::QueuedConnection);
    }
}

void RemoteKeyboard::Step() {
    // Cleared before the stroke runs: a stroke that opens a modal dialog does not return until it
    // closes, and the dialog's own loop must be able to post the next Step.
    stepIsPosted_ = false;
    const bool ready = TakesInput();
    // With "ab" accepted, this turn keys "a"; the next request stays unread while "b" is keyed and
    // is answered one Step later. A host that is not ready refuses at once and keeps its strokes.
    if (!ready || strokes_.empty()) {
        const QJsonObject request = QJsonDocument::fromJson(socket_.readLine()).object();
        const QString screen = FrontWindow() ? ReadWindow(*FrontWindow()) : QString();
        const QJsonObject reply{{"screen", screen}, {"accepted", ready && Accept(request, screen)}};
        socket_.write(QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n');
        socket_.flush();
    }
    if (ready && !strokes_.empty()) {
        const std::function<void()> stroke = std::move(strokes_.front());
        strokes_.pop_front();
        stroke();
    }
}

bool RemoteKeyboard::TakesInput() {
    // The file dialog's suggestions come up whenever its thread has read the folder, and would take the keys.
    if (auto* suggestions = qobject_cast<QListView*>(QApplication::activePopupWidget())) {
        suggestions->hide();
    }
    QWidget* window = FrontWindow();
    if (!window || window->windowTitle() == kWaitWindowTitle) {
        return false;
    }
    // There is no window manager to hand the keyboard on when a dialog closes.
    if (!window->isActiveWindow() && window != QApplication::activePopupWidget()) {
        // The refusal leaves the activation time to take effect; the client asks again.
        window->activateWindow();
        return false;
    }
    // A program that waits for its child drops all input.
    probeArrived_ = false;
    QKeyEvent probe(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &probe);
    return probeArrived_;
}

bool RemoteKeyboard::Accept(const QJsonObject& request, const QString& screen) {
    if (!screen.contains(request["when"].toString())) {
        return false;
    }
    if (request.contains("focus")) {
        QWidget* control = FindControl(*FrontWindow(), request["focus"].toString());
        if (!control) {
            return false;
        }
        // The queue was empty when this request was read, so this stroke runs in the same Step,
        // while the control found still exists.
        strokes_.emplace_back([control] { control->setFocus(Qt::TabFocusReason); });
    }
    for (const QChar character : request["type"].toString()) {
        QueueCharacter(character);
    }
    if (request.contains("press")) {
        QueueKey(QKeySequence(request["press"].toString())[0]);
    }
    return true;
}

void RemoteKeyboard::QueueKey(QKeyCombination key) {
    // The target is looked up when the stroke runs, so a key can go to a dialog that the stroke
    // before it opened.
    strokes_.emplace_back([key] { QTest::keyClick(KeyTarget(), key.key(), key.keyboardModifiers()); });
}

void RemoteKeyboard::QueueCharacter(QChar character) {
    if (character == '\n' || character == '\t') {
        QueueKey(character == '\n' ? Qt::Key_Return : Qt::Key_Tab);
    } else if (character.unicode() < 0x80) {
        strokes_.emplace_back([character] { QTest::keyClick(KeyTarget(), character.toLatin1()); });
    } else {
        strokes_.emplace_back([character] {
            QInputMethodEvent composed;
            composed.setCommitString(character);
            QCoreApplication::sendEvent(KeyTarget(), &composed);
        });
    }
}

}  // namespace e2e
