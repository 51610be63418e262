#include "platform/instance_lock.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

#include "platform/files.h"
#include "platform/paths.h"

namespace platform {
namespace {

constexpr int kConnectTimeoutMs = 1000;

/// A digest keeps the path short and plain, whatever the name: a socket's path holds about 100 bytes.
QString SocketPath(const QString& name) {
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256);
    return JoinPath(UserTempFolder(), "instance-" + digest.toHex().left(12));
}

void Knock(const QString& socketPath) {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    socket.waitForConnected(kConnectTimeoutMs);
}

}  // namespace

InstanceLock::InstanceLock(const QString& name)
    : socketPath_(SocketPath(name)), file_(socketPath_ + ".lock") {
    file_.setStaleLockTime(0);  // only the holder's death frees the lock, never its age
    file_.tryLock();
}

InstanceLock::~InstanceLock() = default;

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
