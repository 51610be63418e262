/*
 * Finds the server's folder and reads, writes, links and locks what is in it. Paths are built on
 * `ServerRoot`, so a single environment variable moves them all together. The state file is
 * replaced through a second file and a rename, so that a reader meets the old content or the new,
 * and one that is unreadable or malformed counts as absent. Locks are files of their own, held for
 * as long as a `ServerLock` object lives.
 */
#include "platform/firebird/server_folder.h"

#include <QFile>
#include <QList>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_lock.h"
#include "platform/sql_error.h"

namespace platform::firebird {
namespace {

QByteArray Encoded(const QString& path) {
    return QFile::encodeName(path);
}

// The result of `mkdir` is not looked at, because the folder may exist already; what `lstat` finds
// decides. It must be a real folder, not a link to one, belong to the effective user and grant
// nothing to group or others: 0700 passes, 0750 throws.
void MakePrivateFolder(const QString& path) {
    const QByteArray name = Encoded(path);
    ::mkdir(name.constData(), S_IRWXU);
    struct stat found {};
    if (::lstat(name.constData(), &found) != 0 || !S_ISDIR(found.st_mode) || found.st_uid != ::geteuid() ||
        (found.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        throw SqlError("無法使用資料庫伺服器的資料夾（須為本使用者專用）：" + path);
    }
}

/// The whole of a small file, read without following a link; nothing when it cannot be read.
std::optional<QByteArray> ReadSmallFile(const QString& path) {
    const int descriptor = ::open(Encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    // One read of at most 4096 bytes, which bounds what a caller can get. An empty file gives an
    // empty array, not `nullopt`.
    QByteArray content(4096, '\0');
    const ssize_t length = ::read(descriptor, content.data(), content.size());
    ::close(descriptor);
    if (length < 0) {
        return std::nullopt;
    }
    content.truncate(length);
    return content;
}

}  // namespace

QString ServerRoot() {
    // A variable that is set but empty counts as not set.
    if (const QByteArray chosen = qgetenv("QAV_DB_SERVER_FOLDER"); !chosen.isEmpty()) {
        return QFile::decodeName(chosen);
    }
    // The effective user id keeps users apart: user 1000 gets "/tmp/qav-dbserver-1000".
    return QString("/tmp/qav-dbserver-%1").arg(::geteuid());
}

QString ServerFile(const char* name) {
    return ServerRoot() + '/' + QString::fromLatin1(name);
}

void PrepareServerFolder() {
    // The root comes first, since the others are made inside it, and its check throws before
    // anything is put there.
    MakePrivateFolder(ServerRoot());
    MakePrivateFolder(ServerFile(kLoadFolder));
    MakePrivateFolder(ServerFile(kLockFolder));
    MakePrivateFolder(ServerFile(kSortFolder));
    for (const char* part : kEngineParts) {
        // Fails harmlessly when it is there.
        QFile::link(QStringLiteral(QAV_FIREBIRD_HOME "/") + part, ServerFile(part));
    }
}

std::optional<ServerState> ReadServerState() {
    const std::optional<QByteArray> text = ReadSmallFile(ServerFile(kStateFile));
    if (!text) {
        return std::nullopt;
    }
    // `simplified` drops the newline at the end, so "4000 17 4242\n" splits into exactly port
    // 4000, epoch 17 and process 4242.
    const QList<QByteArray> fields = text->simplified().split(' ');
    if (fields.size() != 3) {
        return std::nullopt;
    }
    ServerState state{.port = fields[0].toInt(), .epoch = fields[1].toLongLong(), .pid = fields[2].toInt()};
    // A field that is no number converts to 0, so this one test refuses both garbage and values
    // out of range. A `pid` of 0 or less must not get through, because `kill` would take it for a
    // group of processes.
    if (state.port <= 0 || state.epoch <= 0 || state.pid <= 0) {
        return std::nullopt;
    }
    return state;
}

void WritePrivateFile(const QString& path, const QByteArray& content) {
    // The content is built up beside the target and renamed over it when finished. A leftover of
    // this name is unlinked first, as `O_EXCL` would refuse to open it.
    const QByteArray unfinished = Encoded(path + ".new");
    ::unlink(unfinished.constData());
    const int descriptor = ::open(unfinished.constData(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    // A short write counts as a failure too. The `fsync` comes before the rename, so that the
    // final name does not lead to content that had not reached the disk when the machine stopped.
    const bool written = descriptor >= 0 &&
                         ::write(descriptor, content.constData(), content.size()) == content.size() &&
                         ::fsync(descriptor) == 0;
    if (descriptor >= 0) {
        ::close(descriptor);
    }
    if (!written || ::rename(unfinished.constData(), Encoded(path).constData()) != 0) {
        throw SqlError("無法寫入資料庫伺服器的檔案：" + path);
    }
}

void WriteServerState(const ServerState& state) {
    WritePrivateFile(ServerFile(kStateFile), QByteArray::number(state.port) + ' ' +
                                                 QByteArray::number(state.epoch) + ' ' +
                                                 QByteArray::number(state.pid) + '\n');
}

void RemoveServerState() {
    ::unlink(Encoded(ServerFile(kStateFile)).constData());
}

// Tells by connecting and hanging up at once. That shows a listener on the port, not which program
// it is.
bool ServerListens(int port) {
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0) {
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return connected;
}

QByteArray ServerConfiguration(int port) {
    const QByteArray root = Encoded(ServerRoot());
    // Only this user's programs reach the server: on the loopback address, with a password of its own. The
    // engine reads outside files only from the folder of bulk loads. A reading collects the old versions
    // that it passes, so that a replace leaves none for the next program to walk past.
    return "ServerMode = Super\n"
           "GCPolicy = cooperative\n"
           "Providers = Remote, Engine12, Loopback\n"
           "RemoteBindAddress = 127.0.0.1\n"
           "RemoteServicePort = " +
           QByteArray::number(port) +
           "\n"
           "SecurityDatabase = " +
           root + '/' + kSecurityDatabase +
           "\n"
           "AuthServer = Srp\n"
           "AuthClient = Srp\n"
           "UserManager = Srp\n"
           "ExternalFileAccess = Restrict " +
           root + '/' + kLoadFolder +
           "\n"
           // Not the temporary folder of the program that started it, which may go before the server.
           "TempDirectories = " +
           root + '/' + kSortFolder + "\n";
}

// A password file that cannot be read gives the same empty result as one that is empty. Trimming
// keeps a line end out of the password.
QByteArray ServerPassword() {
    return ReadSmallFile(ServerFile(kPasswordFile)).value_or(QByteArray()).trimmed();
}

ServerLock::ServerLock(const char* name, int operation)
    : descriptor_(::open(Encoded(ServerFile(name)).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                         S_IRUSR | S_IWUSR)) {
    if (descriptor_ < 0) {
        throw SqlError("無法開啟資料庫伺服器的鎖定檔：" + ServerFile(name));
    }
    // A lock that was not had is no error here; it only leaves `held_` false.
    held_ = LockFile(descriptor_, operation) == 0;
}

// Closing the descriptor gives up the lock. The file itself stays: were it removed, another
// process could lock a new file of the same name while the old one is still held.
ServerLock::~ServerLock() {
    ::close(descriptor_);
}

bool IsServerLockBusy(const char* name, int operation) {
    // The probe holds the lock itself until the return when it gets it, and the answer may be out
    // of date right after. Each `ServerLock` opens the file anew, so a conflicting lock held
    // elsewhere in this same process makes it busy as well.
    const ServerLock probe(name, operation | LOCK_NB);
    return !probe.Held();
}

}  // namespace platform::firebird
