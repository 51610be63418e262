#include "platform/process.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>

namespace platform {
namespace {

std::function<bool(const QUrl&)> externalOpener;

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
        waiting.exec(QEventLoop::ExcludeUserInputEvents);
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
    if (!url.isValid() || !(isWebPage || url.isLocalFile())) {
        return false;
    }
    return externalOpener ? externalOpener(url)
                          : QProcess::startDetached("xdg-open", {url.toString(QUrl::FullyEncoded)});
}

void SetExternalOpener(std::function<bool(const QUrl&)> opener) {
    externalOpener = std::move(opener);
}

}  // namespace platform
