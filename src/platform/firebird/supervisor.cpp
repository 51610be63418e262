#include "platform/firebird/supervisor.h"

#include <QDateTime>
#include <QFile>
#include <QSet>
#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <ibase.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/firebird/served_databases.h"
#include "platform/firebird/server.h"
#include "platform/firebird/server_folder.h"
#include "platform/firebird/status.h"
#include "platform/firebird/writer_slots.h"

extern char** environ;

namespace platform::firebird {
namespace {

using namespace std::chrono_literals;

constexpr auto kTick = 250ms;
/// How long the server stays after its last program has ended: long enough for the next step of a filing.
constexpr auto kDefaultIdle = 10s;
constexpr auto kStopWait = 60s;
constexpr auto kListenWait = 20s;
constexpr int kPortAttempts = 5;

volatile std::sig_atomic_t stopAsked = 0;

void AskStop(int /*signal*/) {
    stopAsked = 1;
}

void Log(const QString& line) {
    const QByteArray time = QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8();
    std::fprintf(stderr, "%s %s\n", time.constData(), line.toUtf8().constData());
    std::fflush(stderr);
}

QByteArray Encoded(const QString& path) {
    return QFile::encodeName(path);
}

uint64_t RandomNumber() {
    uint64_t number = 0;
    while (::getrandom(&number, sizeof number, 0) != sizeof number) {
    }
    return number;
}

/// Above every transaction number that an earlier version wrote in a slot.
int64_t NewEpoch() {
    return static_cast<int64_t>((uint64_t{1} << 50) +
                                RandomNumber() % ((uint64_t{1} << 62) - (uint64_t{1} << 50)));
}

QByteArray NewPassword() {
    static constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QByteArray password;
    while (password.size() < 24) {
        password.append(kAlphabet[RandomNumber() % (sizeof kAlphabet - 1)]);
    }
    return password;
}

/// The first process returns to the program that started this one; the second goes on, in a session of its
/// own, so that it outlives that program and its terminal.
void PutIntoBackground() {
    if (const pid_t child = ::fork(); child != 0) {
        ::_exit(child > 0 ? 0 : 1);
    }
    ::setsid();
    const int nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::dup2(nothing, STDIN_FILENO);
    const int log = ::open(Encoded(ServerFile(kLogFile)).constData(),
                           O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    ::dup2(log >= 0 ? log : nothing, STDOUT_FILENO);
    ::dup2(log >= 0 ? log : nothing, STDERR_FILENO);
    if (::chdir(Encoded(ServerRoot()).constData()) != 0) {
        Log("無法進入資料庫伺服器的資料夾");
    }
}

/// In a process of its own, which runs the engine inside itself just for this and ends.
bool MakeSecurityDatabase(const QByteArray& password) {
    const pid_t child = ::fork();
    if (child == 0) {
        const QByteArray name = Encoded(ServerFile(kSecurityDatabase));
        isc_db_handle database = 0;
        isc_tr_handle transaction = 0;
        Status status;
        const char options[] = {
            isc_dpb_version1, isc_dpb_user_name, 6, 'S', 'Y', 'S', 'D', 'B', 'A', isc_dpb_utf8_filename, 0};
        isc_create_database(status, 0, name.constData(), &database, sizeof options, options, 0);
        if (status[1] == 0) {
            isc_start_transaction(status, &transaction, 1, &database, 0, nullptr);
        }
        const QByteArray create = "CREATE USER " + QByteArray(kServerUser) + " PASSWORD '" + password + "'";
        if (status[1] == 0) {
            isc_dsql_execute_immediate(status, &database, &transaction, 0, create.constData(), SQL_DIALECT_V6,
                                       nullptr);
        }
        if (status[1] == 0) {
            isc_commit_transaction(status, &transaction);
        }
        const bool made = status[1] == 0;
        if (!made) {
            try {
                status.Check();
            } catch (const std::exception& error) {
                Log(QString::fromUtf8(error.what()));
            }
        }
        Status ignored;
        isc_detach_database(ignored, &database);
        ::_exit(made ? 0 : 1);
    }
    int status = 0;
    while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// At the first start, and again where a part was lost.
void PrepareSecurity() {
    if (!ServerPassword().isEmpty() && QFile::exists(ServerFile(kSecurityDatabase))) {
        return;
    }
    QFile::remove(ServerFile(kSecurityDatabase));
    const QByteArray password = NewPassword();
    if (!MakeSecurityDatabase(password)) {
        QFile::remove(ServerFile(kSecurityDatabase));
        throw Error("無法建立資料庫伺服器的安全資料庫");
    }
    WritePrivateFile(ServerFile(kPasswordFile), password + '\n');
}

int FreePort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool found = probe >= 0 &&
                       ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    if (probe >= 0) {
        ::close(probe);
    }
    return found ? ntohs(address.sin_port) : 0;
}

/// The engine ends with this process, also where it is killed: an engine that no supervisor watches would
/// never end, and would keep its port and the databases that it has open. Killed, since no one is left to
/// empty the slots of its writers either way, so the databases that it wrote are repaired as they are opened.
pid_t SpawnEngine() {
    static char program[] = QAV_FIREBIRD_SERVER;
    char* const arguments[] = {program, nullptr};
    const pid_t supervisor = ::getpid();
    const pid_t engine = ::fork();
    if (engine == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() == supervisor) {
            ::execve(program, arguments, environ);
        }
        ::_exit(127);
    }
    if (engine < 0) {
        throw Error(QString("無法啟動資料庫伺服器程式 ") + QAV_FIREBIRD_SERVER);
    }
    return engine;
}

/// The engine's process, or nothing when it ended before it listened on `port`.
std::optional<pid_t> StartEngine(int port) {
    const pid_t engine = SpawnEngine();
    const auto deadline = std::chrono::steady_clock::now() + kListenWait;
    while (std::chrono::steady_clock::now() < deadline) {
        if (int status = 0; ::waitpid(engine, &status, WNOHANG) == engine) {
            return std::nullopt;
        }
        if (ServerListens(port)) {
            return engine;
        }
        std::this_thread::sleep_for(10ms);
    }
    ::kill(engine, SIGKILL);
    ::waitpid(engine, nullptr, 0);
    return std::nullopt;
}

ServerState Start() {
    // The engine that makes the security database reads the configuration too.
    WritePrivateFile(ServerFile("firebird.conf"), ServerConfiguration(0));
    PrepareSecurity();
    for (int attempt = 0; attempt < kPortAttempts; ++attempt) {
        const int port = FreePort();
        WritePrivateFile(ServerFile("firebird.conf"), ServerConfiguration(port));
        if (const std::optional<pid_t> engine = StartEngine(port)) {
            return {.port = port, .epoch = NewEpoch(), .pid = *engine};
        }
        Log(QString("資料庫伺服器無法在連接埠 %1 啟動").arg(port));
    }
    throw Error("資料庫伺服器無法啟動");
}

std::chrono::milliseconds IdleTime() {
    const int seconds = qEnvironmentVariableIntValue("QAV_DB_SERVER_IDLE_SECONDS");
    return seconds > 0 ? std::chrono::milliseconds(std::chrono::seconds(seconds)) : kDefaultIdle;
}

/// `path` as the system names the files that a process has open, with no link in it; empty where it is not.
QByteArray Resolved(const QString& path) {
    char* const resolved = ::realpath(Encoded(path).constData(), nullptr);
    QByteArray name(resolved != nullptr ? resolved : "");
    std::free(resolved);
    return name;
}

/// The folders and files that an engine may hold open with no database: the server's folder, and the
/// engine's own files that it links to.
QList<QByteArray> EnginesOwnFiles() {
    QList<QByteArray> own{Resolved(ServerRoot()), "/dev"};
    for (const char* part : kEngineParts) {
        own << Resolved(ServerFile(part));
    }
    own.removeAll(QByteArray());
    return own;
}

/// Whether the engine has a file open other than `own`: a database, or a file that it loads from or sorts in
/// for one.
bool HoldsADatabase(pid_t engine, const QList<QByteArray>& own) {
    const auto isOwn = [&own](const QByteArray& file) {
        return std::ranges::any_of(
            own, [&file](const QByteArray& mine) { return file == mine || file.startsWith(mine + '/'); });
    };
    const QByteArray descriptors = "/proc/" + QByteArray::number(engine) + "/fd";
    DIR* folder = ::opendir(descriptors.constData());
    if (folder == nullptr) {
        return true;  // not known
    }
    bool holds = false;
    while (const dirent* entry = ::readdir(folder)) {
        std::array<char, PATH_MAX> target{};
        const QByteArray link = descriptors + '/' + entry->d_name;
        const ssize_t length = ::readlink(link.constData(), target.data(), target.size() - 1);
        const QByteArray file(target.data(), length > 0 ? length : 0);
        holds = holds || (file.startsWith('/') && !isOwn(file));
    }
    ::closedir(folder);
    return holds;
}

/// True when it ended cleanly, so that it rolled back whatever its programs left and closed their
/// databases. Now and then the engine closes every database at the signal and then never ends; it is
/// killed once it has nothing of its programs' open.
bool StopEngine(pid_t engine) {
    constexpr auto kNormalEnd = 2s;
    const QList<QByteArray> own = EnginesOwnFiles();
    ::kill(engine, SIGTERM);
    const auto signalled = std::chrono::steady_clock::now();
    int status = 0;
    while (::waitpid(engine, &status, WNOHANG) != engine) {
        const auto waited = std::chrono::steady_clock::now() - signalled;
        if (waited > kStopWait || (waited > kNormalEnd && !HoldsADatabase(engine, own))) {
            ::kill(engine, SIGKILL);
            ::waitpid(engine, &status, 0);
            return waited <= kStopWait;
        }
        std::this_thread::sleep_for(10ms);
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// Under the start lock, so that no program finds the server while it is going.
int Stop(const ServerState& state) {
    const ServerLock starting(kStartLock, LOCK_EX);
    if (!stopAsked && IsServerLockBusy(kClientsLock, LOCK_EX)) {
        return -1;  // A program came meanwhile.
    }
    RemoveServerState();
    if (!StopEngine(state.pid)) {
        Log("資料庫伺服器未能正常結束");
        return 1;
    }
    for (const QString& database : ServedDatabases(state.epoch)) {
        ClearSlotsOfServer(database, state.epoch);
    }
    ForgetServedDatabases(state.epoch);
    return 0;
}

int Supervise(const ServerState& state) {
    const auto idleTime = IdleTime();
    auto idleSince = std::chrono::steady_clock::now();
    for (;;) {
        std::this_thread::sleep_for(kTick);
        if (int status = 0; ::waitpid(state.pid, &status, WNOHANG) == state.pid) {
            // Its programs find it gone and start another once this has ended; what it wrote is repaired as
            // it is opened. No other server can have written the state while this one holds its lock.
            if (const std::optional<ServerState> written = ReadServerState();
                written && written->epoch == state.epoch) {
                RemoveServerState();
            }
            Log("資料庫伺服器意外結束");
            return 1;
        }
        const auto now = std::chrono::steady_clock::now();
        const bool used = IsServerLockBusy(kClientsLock, LOCK_EX);
        if (used) {
            idleSince = now;
        }
        if (stopAsked || (!used && now - idleSince >= idleTime)) {
            if (const int ended = Stop(state); ended >= 0) {
                return ended;
            }
            idleSince = now;
        }
    }
}

}  // namespace

int RunServerSupervisor() {
    // What the starting program let it inherit (a pipe that the program's own caller reads to its end, a
    // test's log) would stay open for as long as the server runs.
    ::close_range(STDERR_FILENO + 1, ~0U, 0);
    try {
        ::umask(S_IRWXG | S_IRWXO);  // the databases that the server makes are the user's alone
        PrepareServerFolder();
        // Held for as long as this runs, also by the process that goes on in the background.
        const ServerLock running(kSupervisorLock, LOCK_EX | LOCK_NB);
        if (!running.Held()) {
            return 1;
        }
        PutIntoBackground();
        // The engine turns the names of database files into the system's characters, which must hold every
        // name that the programs give, whatever the user's own locale.
        qputenv("LC_ALL", "C.UTF-8");
        std::setlocale(LC_ALL, "C.UTF-8");
        qputenv("FIREBIRD", Encoded(ServerRoot()));
        qputenv("FIREBIRD_LOCK", Encoded(ServerFile(kLockFolder)));
        struct sigaction stopping {};
        stopping.sa_handler = AskStop;
        ::sigaction(SIGTERM, &stopping, nullptr);
        ::sigaction(SIGINT, &stopping, nullptr);
        ForgetServedDatabasesOfEndedServers();
        const ServerState state = Start();
        try {
            WriteServerState(state);
            return Supervise(state);
        } catch (const std::exception&) {
            // Such as its folder removed under it: the programs start another server in the new one.
            StopEngine(state.pid);
            throw;
        }
    } catch (const std::exception& error) {
        Log(QString::fromUtf8(error.what()));
        return 1;
    }
}

}  // namespace platform::firebird
