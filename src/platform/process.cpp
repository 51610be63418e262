#include "platform/process.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <memory>

namespace platform {
namespace {

std::function<bool(const QUrl&)> externalOpener;

/// The exit code by which xdg-open says that the desktop has no program for an address.
constexpr int kNoProgramFound = 3;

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

bool RunDesktopOpener(const QUrl& url, std::function<void()> onNoProgram) {
    auto opener = std::make_unique<QProcess>();
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    opener->start("xdg-open", {url.toString(QUrl::FullyEncoded)});
    if (!opener->waitForStarted()) {
        return false;
    }
    // It may run as long as the user's browser, which deleting it would end; so it is left to itself.
    QProcess* running = opener.release();
    const auto finished = [running, onNoProgram = std::move(onNoProgram)](int exitCode) {
        if (exitCode == kNoProgramFound && onNoProgram) {
            onNoProgram();
        }
        running->deleteLater();
    };
    QObject::connect(running, &QProcess::finished, running, finished, Qt::QueuedConnection);
    return true;
}

}  // namespace

QStringList ProgramArguments(int argc, char** argv) {
    QStringList arguments;
    for (int index = 1; index < argc; ++index) {
        arguments << QString::fromLocal8Bit(argv[index]);
    }
    return arguments;
}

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

bool OpenExternally(const QUrl& url, std::function<void()> onNoProgram) {
    const bool isWebPage = (url.scheme() == "https" || url.scheme() == "http") && !url.host().isEmpty();
    if (!url.isValid() || !(isWebPage || url.isLocalFile() || url.scheme() == "mailto")) {
        return false;
    }
    return externalOpener ? externalOpener(url) : RunDesktopOpener(url, std::move(onNoProgram));
}

void SetExternalOpener(std::function<bool(const QUrl&)> opener) {
    externalOpener = std::move(opener);
}

}  // namespace platform
