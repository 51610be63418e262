#pragma once

#include <QJsonObject>
#include <QLocalSocket>
#include <QTimer>
#include <deque>

namespace e2e {

/// Keys into the program that it is loaded into, and only while that program waits for its user.
///
/// Requests and replies are one line of JSON each. A request may hold, in the order of their effect:
///   "when"   a text that the front window must show,
///   "focus"  the control to put the cursor on (see FindControl),
///   "type"   text to type; "\n" is Enter, "\t" is Tab, and Chinese arrives as from an input method,
///   "press"  a key, such as "Ctrl+B".
/// The reply holds "screen", the front window before the keys, and "accepted". A request is not accepted
/// while the program is busy or the text or the control is not there; nothing is keyed then.
class RemoteKeyboard : public QObject {
public:
    explicit RemoteKeyboard(const QString& socket);

private:
    bool event(QEvent* event) override;

    void OnIdle();
    void Step();
    bool TakesInput();
    bool Accept(const QJsonObject& request, const QString& screen);
    void QueueKey(QKeyCombination key);
    void QueueCharacter(QChar character);

    QLocalSocket socket_;
    /// Wakes the event loop, so that it falls idle anew.
    QTimer pulse_;
    /// Each stroke has a turn of the event loop to itself: it may open a dialog, which the next ones answer.
    std::deque<std::function<void()>> strokes_;
    bool stepIsPosted_ = false;
    bool probeArrived_ = false;
};

}  // namespace e2e
