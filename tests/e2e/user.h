#pragma once

#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <optional>

namespace e2e {

/// Somebody at the keyboard of an installed program and of the programs that it starts.
///
/// Every action names a text that the front window must show, and waits for it. When the text does not come,
/// the action throws, with what the window shows instead.
class User {
public:
    /// `folder` takes the socket and the programs' output.
    explicit User(const QString& folder);
    ~User();

    void Start(const QString& program);
    /// Waits for the program's end. Throws unless it, and every child that it had, ended cleanly.
    void AwaitEnd();

    /// Waits for `shown`, and returns all that the window shows (see ReadWindow).
    QString See(const QString& shown);
    /// "\n" is Enter and "\t" is Tab.
    void Type(const QString& shown, const QString& text);
    void TypeInto(const QString& shown, const QString& control, const QString& text);
    /// A key such as "F2" or "Ctrl+B".
    void Press(const QString& shown, const QString& key);
    /// Moves to a button, named by its caption or object name, and presses Space.
    void Push(const QString& shown, const QString& button) { TypeInto(shown, button, " "); }
    void Confirm(const QString& shown) { Type(shown, "\n"); }

    /// Waits for `shown`, meanwhile pressing the key of any of `passing` that shows, and the button of any of
    /// `pushing`: windows that come on some days only, or that leave by themselves.
    void PassTo(const QString& shown, const QMap<QString, QString>& passing,
                const QMap<QString, QString>& pushing = {});

    /// How many processes have had a keyboard so far.
    qsizetype ProcessCount() const { return keyboards_.size(); }

private:
    void Insist(const QJsonObject& request);
    void Await(const QString& what, const std::function<bool()>& condition);
    bool Offer(const QJsonObject& request);
    QLocalSocket* NewestKeyboard();
    QString Output() const;

    const QString outputFile_;
    QLocalServer server_;
    QList<QLocalSocket*> keyboards_;
    QProcess program_;
    QString screen_;
};

}  // namespace e2e
