/*
 * Drives a program from the test's side by sending one JSON line at a time and blocking for the
 * reply. The actions build a request, Insist repeats it through Await until it is accepted, and
 * Offer does a single exchange with the newest connected keyboard. Each reply refreshes screen_,
 * which See returns and a failure report quotes. Start must come first, since Await gives up as
 * soon as the program is not running.
 */
#include "e2e/user.h"

#include <QDeadlineTimer>
#include <QJsonDocument>

#include "platform/files.h"

namespace e2e {
namespace {

/// Only a test that fails waits this long.
constexpr int kPatienceMs = 90'000;
constexpr int kPollMs = 10;

}  // namespace

User::User(const QString& folder) : outputFile_(platform::JoinPath(folder, "output.txt")) {
    if (!server_.listen(platform::JoinPath(folder, "keyboard"))) {
        throw std::runtime_error(server_.errorString().toStdString());
    }
}

// A program ends when it loses its keyboard, and so does its child.
User::~User() {
    // The sockets go before the wait, because it is their loss that makes the program exit.
    qDeleteAll(keyboards_);
    server_.close();
    program_.waitForFinished();
}

void User::Start(const QString& program) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("QT_QPA_PLATFORMTHEME");
    environment.insert("QT_PLUGIN_PATH", QAV_PLUGINS);
    environment.insert("QT_QPA_GENERIC_PLUGINS", "remote_keyboard");
    environment.insert("QAV_KEYBOARD", server_.fullServerName());
    program_.setProcessEnvironment(environment);
    program_.setProcessChannelMode(QProcess::MergedChannels);
    program_.setStandardOutputFile(outputFile_);
    program_.start(program, {});
}

void User::AwaitEnd() {
    Await("the program's end", [this] {
        // An empty request matches any screen and keys nothing, but while it waits the program
        // works off the strokes still queued from the last Type. Without it the end of that text
        // might not be keyed.
        Offer({});
        return program_.state() == QProcess::NotRunning;
    });
    const bool succeeded = program_.exitStatus() == QProcess::NormalExit && program_.exitCode() == 0;
    if (!succeeded || Output().contains("Sanitizer")) {
        throw std::runtime_error("a program ended badly:\n" + Output().toStdString());
    }
}

QString User::See(const QString& shown) {
    Insist({{"when", shown}});
    return screen_;
}

void User::Type(const QString& shown, const QString& text) {
    Insist({{"when", shown}, {"type", text}});
}

void User::TypeInto(const QString& shown, const QString& control, const QString& text) {
    Insist({{"when", shown}, {"focus", control}, {"type", text}});
}

void User::Press(const QString& shown, const QString& key) {
    Insist({{"when", shown}, {"press", key}});
}

void User::PassTo(const QString& shown, const QMap<QString, QString>& passing,
                  const QMap<QString, QString>& pushing) {
    // A refused offer is ignored here, as its window may not be up. `shown` is asked for last, so
    // each round deals with the passing windows before it can end the wait.
    Await(shown, [&] {
        for (const QString& text : passing.keys()) {
            Offer({{"when", text}, {"press", passing[text]}});
        }
        for (const QString& text : pushing.keys()) {
            Offer({{"when", text}, {"focus", pushing[text]}, {"type", " "}});
        }
        return Offer({{"when", shown}});
    });
}

void User::Insist(const QJsonObject& request) {
    // Repeating is harmless to the text: a refused request has queued no strokes, so nothing is
    // typed twice.
    Await(QJsonDocument(request).toJson(QJsonDocument::Compact), [&] { return Offer(request); });
}

void User::Await(const QString& what, const std::function<bool()>& condition) {
    const QDeadlineTimer deadline(kPatienceMs);
    while (!condition()) {
        // The condition is tried before this check, so AwaitEnd can succeed on the very state that
        // makes other waits throw.
        if (deadline.hasExpired() || program_.state() == QProcess::NotRunning) {
            const QString report = "waited in vain for %1\nThe window shows:\n%2\nThe programs wrote:\n%3";
            // All three texts go in with one call, so a "%1" within the screen or the output is
            // not taken for a placeholder.
            throw std::runtime_error(report.arg(what, screen_, Output()).toStdString());
        }
        // Serves as the pause between tries, and ends early if the program does.
        program_.waitForFinished(kPollMs);
    }
}

bool User::Offer(const QJsonObject& request) {
    QLocalSocket* keyboard = NewestKeyboard();
    if (!keyboard) {
        return false;
    }
    keyboard->write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    keyboard->flush();
    // The reply may arrive in pieces, and it is held back until earlier strokes are keyed. A lost
    // connection ends the wait with false and leaves screen_ as it was.
    while (!keyboard->canReadLine()) {
        if (!keyboard->waitForReadyRead(kPatienceMs)) {
            return false;
        }
    }
    const QJsonObject reply = QJsonDocument::fromJson(keyboard->readLine()).object();
    screen_ = reply["screen"].toString();
    return reply["accepted"].toBool();
}

/// That of the child while there is one.
QLocalSocket* User::NewestKeyboard() {
    if (server_.waitForNewConnection(0)) {
        keyboards_ << server_.nextPendingConnection();
    }
    // With a parent and then a child connected, the search from the back finds the child; once
    // that has disconnected, it falls back to the parent. Dead sockets stay in the list, which
    // ProcessCount relies on.
    const auto newest = std::find_if(keyboards_.rbegin(), keyboards_.rend(), [](const QLocalSocket* socket) {
        return socket->state() == QLocalSocket::ConnectedState;
    });
    return newest == keyboards_.rend() ? nullptr : *newest;
}

QString User::Output() const {
    return QString::fromUtf8(platform::ReadFile(outputFile_));
}

}  // namespace e2e
