/*
 * Gives the process a database server of its own by pointing an environment variable at a
 * temporary folder, with an idle time if one is given, and puts the former values back at the end.
 * A static instance does this before `main`, unless the folder is already set. Destruction first
 * waits for the server to end.
 */
#include "own_server.h"

#include <QFile>
#include <QThread>
#include <memory>
#include <optional>

#include <sys/file.h>

#include "platform/firebird/server_folder.h"

namespace bench {

namespace {

constexpr char kFolderVariable[] = "QAV_DB_SERVER_FOLDER";
constexpr char kIdleVariable[] = "QAV_DB_SERVER_IDLE_SECONDS";

// Keeps unset apart from set but empty, so that `Restore` can remove a variable instead of leaving
// it empty.
std::optional<QByteArray> Variable(const char* name) {
    return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
}

void Restore(const char* name, const std::optional<QByteArray>& value) {
    if (value) {
        qputenv(name, *value);
    } else {
        qunsetenv(name);
    }
}

/// Every bench runs its own server, which lives on between the bench's steps as it does between a user's;
/// a program that a bench starts uses the bench's.
const std::unique_ptr<OwnServer> kEveryBenchsServer =
    qEnvironmentVariableIsSet(kFolderVariable) ? nullptr : std::make_unique<OwnServer>();

}  // namespace

OwnServer::OwnServer(std::optional<int> idleSeconds)
    : formerFolder_(Variable(kFolderVariable)), formerIdleSeconds_(Variable(kIdleVariable)) {
    qputenv(kFolderVariable, QFile::encodeName(folder_.path()));
    if (idleSeconds) {
        qputenv(kIdleVariable, QByteArray::number(*idleSeconds));
    }
}

OwnServer::~OwnServer() {
    // If the server still runs, its folder stays on disk instead of vanishing under it.
    if (!WaitForItsEnd()) {
        folder_.setAutoRemove(false);
    }
    Restore(kFolderVariable, formerFolder_);
    Restore(kIdleVariable, formerIdleSeconds_);
}

int64_t OwnServer::Epoch() {
    const std::optional<platform::firebird::ServerState> state = platform::firebird::ReadServerState();
    return state ? state->epoch : 0;
}

bool OwnServer::WaitForItsEnd() {
    // 600 waits of 100 ms make a minute; a free lock returns at once.
    constexpr int kMostWaits = 600;
    for (int wait = 0; wait < kMostWaits; ++wait) {
        if (!platform::firebird::IsServerLockBusy(platform::firebird::kSupervisorLock, LOCK_EX)) {
            return true;
        }
        QThread::msleep(100);
    }
    return false;
}

}  // namespace bench
