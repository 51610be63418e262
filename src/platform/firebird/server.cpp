#include "platform/firebird/server.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <chrono>
#include <csignal>
#include <map>
#include <memory>
#include <mutex>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/firebird/server_folder.h"
#include "platform/sql_error.h"

extern char** environ;

namespace platform::firebird {
namespace {

using namespace std::chrono_literals;

/// How long a program waits for a server that it started before it gives up.
constexpr auto kStartWait = 30s;

bool Answers(const ServerState& state) {
    return ::kill(state.pid, 0) == 0 && ServerListens(state.port);
}

QString SupervisorProgram() {
    return QFileInfo(QFile::symLinkTarget("/proc/self/exe")).absolutePath() + "/QavDbServer";
}

/// The supervisor puts itself into the background at once, so its first process is waited for here.
void StartSupervisor() {
    const QByteArray program = QFile::encodeName(SupervisorProgram());
    char* const arguments[] = {const_cast<char*>(program.constData()), nullptr};
    pid_t child = 0;
    if (::posix_spawn(&child, program.constData(), nullptr, nullptr, arguments, environ) != 0) {
        throw SqlError("無法啟動資料庫伺服器：找不到 " + SupervisorProgram());
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

/// Held shared for as long as the process runs, one for each server folder that it used.
void JoinClients() {
    static std::map<QString, std::unique_ptr<ServerLock>> claims;
    std::unique_ptr<ServerLock>& claim = claims[ServerRoot()];
    if (!claim) {
        claim = std::make_unique<ServerLock>(kClientsLock, LOCK_SH);
    }
}

QString LastLogLine() {
    QFile log(ServerFile(kLogFile));
    if (!log.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QList<QByteArray> lines = log.readAll().trimmed().split('\n');
    return QString::fromUtf8(lines.back());
}

ServerLink LinkTo(const ServerState& state) {
    ServerLink link{.port = state.port, .epoch = state.epoch, .password = ServerPassword()};
    if (link.password.isEmpty()) {
        throw SqlError("資料庫伺服器的密碼檔無法讀取：" + ServerFile(kPasswordFile));
    }
    return link;
}

}  // namespace

QByteArray ServerLink::DatabaseName(const QString& path) const {
    return "inet://127.0.0.1:" + QByteArray::number(port) + '/' + QFileInfo(path).absoluteFilePath().toUtf8();
}

QByteArray ServerLink::ServiceManager() const {
    return "inet://127.0.0.1:" + QByteArray::number(port) + "/service_mgr";
}

ServerLink ReachServer() {
    static std::mutex oneAtATime;
    const std::lock_guard guard(oneAtATime);
    PrepareServerFolder();
    // Programs that start at once start one server, and none finds one that is being stopped.
    const ServerLock starting(kStartLock, LOCK_EX);
    JoinClients();
    if (const std::optional<ServerState> state = ReadServerState(); state && Answers(*state)) {
        return LinkTo(*state);
    }
    RemoveServerState();
    // A supervisor whose server died may still be ending; another is started once it has.
    constexpr int kMostStarts = 3;
    int starts = 0;
    const auto deadline = std::chrono::steady_clock::now() + kStartWait;
    while (std::chrono::steady_clock::now() < deadline) {
        if (const std::optional<ServerState> state = ReadServerState(); state && Answers(*state)) {
            return LinkTo(*state);
        }
        if (!IsServerLockBusy(kSupervisorLock, LOCK_EX)) {
            if (starts++ == kMostStarts) {
                break;
            }
            StartSupervisor();
        }
        QThread::msleep(10);
    }
    throw SqlError("資料庫伺服器無法啟動：" + LastLogLine() + "\n請參閱 " + ServerFile(kLogFile));
}

}  // namespace platform::firebird
