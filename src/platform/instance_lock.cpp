#include "platform/instance_lock.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/open_without_link.h"
#include "platform/paths.h"

namespace platform {
namespace {

constexpr int kConnectTimeoutMs = 1000;

/// The program folder by its device, inode and birth time, so that the same folder reached by another path
/// (a link, a bind mount, a move while a copy runs) is the same, while a folder made after one was removed is
/// another, also where the file system gives it the removed one's inode: a copy from the removed folder that
/// still runs, or dies, would otherwise refuse it. By device and inode alone where the file system keeps no
/// birth time, and by its path where it cannot be looked at. The folder may be read-only: nothing is written
/// into it.
QString ProgramFolderIdentity() {
    const QString folder = ProgramFolder();
    struct statx status {};
    if (statx(AT_FDCWD, QFile::encodeName(folder).constData(), 0, STATX_INO | STATX_BTIME, &status) != 0) {
        return QFileInfo(folder).absoluteFilePath();
    }
    QString identity =
        QString("%1:%2:%3").arg(status.stx_dev_major).arg(status.stx_dev_minor).arg(status.stx_ino);
    if (status.stx_mask & STATX_BTIME) {
        identity += QString(":%1.%2").arg(status.stx_btime.tv_sec).arg(status.stx_btime.tv_nsec);
    }
    return identity;
}

QString SocketPath(const QString& name) {
    return UserLockFile("instance", name + '\n' + ProgramFolderIdentity());
}

void Knock(const QString& socketPath) {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    socket.waitForConnected(kConnectTimeoutMs);
}

[[noreturn]] void FailToLock(const QString& lockFile, int error) {
    throw FileError(
        QString("無法在暫存資料夾「%1」建立執行鎖定 %2：%3")
            .arg(lockFile.section('/', 0, -2), lockFile.section('/', -1), qt_error_string(error)));
}

}  // namespace

// An advisory lock on a file into which nothing is written and which is never removed: the system drops the
// lock with its holder, and removing the file could let two processes each lock a file of their own.
InstanceLock::InstanceLock(const QString& name) : socketPath_(SocketPath(name)) {
    const QString lockFile = File();
    file_ = OpenWithoutLink(lockFile, O_RDWR | O_CREAT);
    if (file_ < 0) {
        FailToLock(lockFile, errno);
    }
    held_ = flock(file_, LOCK_EX | LOCK_NB) == 0;
    if (!held_ && errno != EWOULDBLOCK) {
        const int error = errno;
        close(file_);
        FailToLock(lockFile, error);
    }
}

InstanceLock::~InstanceLock() {
    server_.reset();
    close(file_);
}

void InstanceLock::OnActivation(std::function<void()> activate) {
    if (!IsHeld()) {
        return;
    }
    server_ = std::make_unique<QLocalServer>();
    QObject::connect(server_.get(), &QLocalServer::newConnection, [this, activate = std::move(activate)] {
        delete server_->nextPendingConnection();
        activate();
    });
    QLocalServer::removeServer(socketPath_);
    server_->listen(socketPath_);
}

void InstanceLock::ActivateHolder() const {
    Knock(socketPath_);
}

void InstanceLock::ActivateHolderOf(const QString& name) {
    Knock(SocketPath(name));
}

}  // namespace platform
