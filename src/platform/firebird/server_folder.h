#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include <sys/types.h>

// This user's database server lives in a folder of the user's alone (0700): its configuration, its security
// database and the password made at its first start (0600), its lock folder, the folder of bulk loads, and
// the files by which the programs find it and hold it running. Every program folder shares the one server,
// so the folder is not in the temporary folder of a program, which may differ.
namespace platform::firebird {

/// The server's folder. Tests that stop a server run one of their own, in the folder that
/// `QAV_DB_SERVER_FOLDER` names.
QString ServerRoot();

/// A file or folder in the server's folder.
QString ServerFile(const char* name);

/// The engine's own files, which the server's folder links to.
inline constexpr const char* kEngineParts[] = {"plugins", "intl", "lib", "plugins.conf", "firebird.msg"};

/// Makes the server's folder and its lock and load folders, the user's alone, and links the engine's parts
/// into it. Throws `SqlError` when a folder is not the user's alone.
void PrepareServerFolder();

/// What a running server tells of itself. The epoch names one run of a server among every run on this
/// machine, also across restarts of the machine, so that a writer's slot tells which run it wrote through.
struct ServerState {
    int port = 0;
    int64_t epoch = 0;
    pid_t pid = 0;  ///< of the engine's process
};

/// Writes `content` to the file at `path` in the server's folder, the user's alone, whole or not at all.
/// Throws `SqlError`.
void WritePrivateFile(const QString& path, const QByteArray& content);

std::optional<ServerState> ReadServerState();
/// Throws `SqlError`.
void WriteServerState(const ServerState& state);
void RemoveServerState();

/// Something takes connections on `port` of the loopback address.
bool ServerListens(int port);

/// The configuration of the server, which the programs read too, as clients.
QByteArray ServerConfiguration(int port);

/// The password of the server's one user; empty while none was made.
QByteArray ServerPassword();

/// A lock (`flock`) on a file of the server's folder, opened without following a link. `operation` is
/// LOCK_SH or LOCK_EX, perhaps with LOCK_NB.
class ServerLock {
public:
    /// Throws `SqlError` when the file cannot be opened; with LOCK_NB, `Held` tells whether it was had.
    ServerLock(const char* name, int operation);
    ServerLock(const ServerLock&) = delete;
    ServerLock& operator=(const ServerLock&) = delete;
    ~ServerLock();

    bool Held() const { return held_; }

private:
    int descriptor_ = -1;
    bool held_ = false;
};

/// Another process holds `name` in a way that keeps `operation` from it, just now.
bool IsServerLockBusy(const char* name, int operation);

/// The names of the files of the server's folder.
inline constexpr char kStartLock[] = "start.lock";            ///< held while a server is started or stopped
inline constexpr char kClientsLock[] = "clients.lock";        ///< held shared by every program that uses it
inline constexpr char kSupervisorLock[] = "supervisor.lock";  ///< held by the running supervisor
inline constexpr char kStateFile[] = "server";
inline constexpr char kPasswordFile[] = "password";
inline constexpr char kSecurityDatabase[] = "security3.fdb";
inline constexpr char kLoadFolder[] = "load";
inline constexpr char kLockFolder[] = "lock";
inline constexpr char kSortFolder[] = "sort";  ///< the engine's temporary files
inline constexpr char kLogFile[] = "server.log";

}  // namespace platform::firebird
