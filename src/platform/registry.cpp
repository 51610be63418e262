#include "platform/registry.h"

#include <QDir>
#include <QJsonDocument>
#include <cerrno>
#include <mutex>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace platform {
namespace {

constexpr char kValuesFile[] = "values.json";
/// Beside the keys, never removed: removing it could let two processes each lock a file of their own.
constexpr char kLockFile[] = "values.lock";

/// The lock of this process: threads take turns on the mutex, and the first that takes it locks the file.
std::recursive_mutex storeMutex;
int storeDepth = 0;
int storeFile = -1;

int OpenLockedStore() {
    MakeFolder(UserConfigFolder());
    const QString lockFile = JoinPath(UserConfigFolder(), kLockFile);
    const int file =
        open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    int result = file < 0 ? -1 : 0;
    while (file >= 0 && (result = flock(file, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (result != 0) {
        const QString reason = qt_error_string(errno);
        if (file >= 0) {
            close(file);
        }
        throw FileError(QString("無法鎖定設定「%1」：%2").arg(lockFile, reason));
    }
    return file;
}

}  // namespace

RegistryLock::RegistryLock() {
    std::unique_lock turn(storeMutex);
    if (storeDepth == 0) {
        storeFile = OpenLockedStore();
    }
    ++storeDepth;
    turn.release();  // held until the destructor
}

RegistryLock::~RegistryLock() {
    if (--storeDepth == 0) {
        close(storeFile);  // lets go of the lock
        storeFile = -1;
    }
    storeMutex.unlock();
}

QString RegistryKey::Folder() const {
    return JoinPath(UserConfigFolder(), QString(path_).replace('\\', '/'));
}

QJsonObject RegistryKey::Load() const {
    const QString file = JoinPath(Folder(), kValuesFile);
    return QFile::exists(file) ? QJsonDocument::fromJson(ReadFile(file)).object() : QJsonObject();
}

void RegistryKey::Store(const QJsonObject& values) const {
    MakeFolder(Folder());
    // The store holds the proxy password, so it is for this user's eyes only.
    QFile::setPermissions(UserConfigFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    WriteFile(JoinPath(Folder(), kValuesFile), QJsonDocument(values).toJson());
}

QString RegistryKey::Read(const QString& name) const {
    return Load().value(name).toString();
}

QStringList RegistryKey::ValueNames() const {
    return Load().keys();
}

void RegistryKey::Write(const QString& name, const QString& value) const {
    const RegistryLock lock;
    QJsonObject values = Load();
    if (values.value(name) != value) {
        values.insert(name, value);
        Store(values);
    }
}

void RegistryKey::DeleteValue(const QString& name) const {
    const RegistryLock lock;
    QJsonObject values = Load();
    if (values.contains(name)) {
        values.remove(name);
        Store(values);
    }
}

void RegistryKey::Delete() const {
    const RegistryLock lock;
    if (!QDir(Folder()).removeRecursively()) {
        throw FileError(QString("無法刪除設定「%1」").arg(Folder()));
    }
}

RegistryKey QavRegistry() {
    return RegistryKey(R"(Software\iVra\Qav_U8)");
}

}  // namespace platform
