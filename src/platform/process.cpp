#include "platform/process.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <memory>

namespace platform {
namespace {

std::function<bool(const QUrl&)> externalOpener;

constexpr int kOpenerPatienceMs = 1000;

/// Drops keys, clicks and close requests while it lives. Merely holding them back would replay them later.
class InputBlocker : public QObject {
public:
    InputBlocker() { QCoreApplication::instance()->installEventFilter(this); }

private:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        return event->isInputEvent() || event->type() == QEvent::Shortcut;
    }
};

/// Without a program for the address the opener fails at once; otherwise it may run as long as that program.
bool RunDesktopOpener(const QUrl& url) {
    auto opener = std::make_unique<QProcess>();
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    opener->start("xdg-open", {url.toString(QUrl::FullyEncoded)});
    if (!opener->waitForStarted()) {
        return false;
    }
    if (opener->waitForFinished(kOpenerPatienceMs)) {
        return opener->exitStatus() == QProcess::NormalExit && opener->exitCode() == 0;
    }
    // Deleting it would end the user's browser, so it is left to itself, even beyond our own end.
    QProcess* running = opener.release();
    QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
    return true;
}

}  // namespace

bool RunProgramAndWait(const QString& program, const QStringList& arguments) {
    const QFileInfo file(program);
    QProcess child;
    child.setWorkingDirectory(file.absolutePath());
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    QEventLoop waiting;
    QObject::connect(&child, &QProcess::finished, &waiting, &QEventLoop::quit);
    child.start(file.absoluteFilePath(), arguments);
    if (!child.waitForStarted()) {
        return false;
    }
    if (child.state() != QProcess::NotRunning) {
        const InputBlocker blocker;
        waiting.exec();
    }
    child.waitForFinished(-1);  // the loop also ends when the application is told to quit
    return true;
}

bool StartDetached(const QString& program, const QStringList& arguments) {
    const QFileInfo file(program);
    return QProcess::startDetached(file.absoluteFilePath(), arguments, file.absolutePath());
}

bool OpenExternally(const QUrl& url) {
    const bool isWebPage = (url.scheme() == "https" || url.scheme() == "http") && !url.host().isEmpty();
    if (!url.isValid() || !(isWebPage || url.isLocalFile() || url.scheme() == "mailto")) {
        return false;
    }
    return externalOpener ? externalOpener(url) : RunDesktopOpener(url);
}

void SetExternalOpener(std::function<bool(const QUrl&)> opener) {
    externalOpener = std::move(opener);
}

}  // namespace platform
