#include "platform/registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QThread>
#include <cerrno>
#include <cstdint>
#include <mutex>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/lock_waiter.h"
#include "platform/open_without_link.h"
#include "platform/paths.h"
#include "platform/progress.h"

namespace platform {
namespace {

constexpr char kValuesFile[] = "values.json";
/// Beside the keys, never removed: removing it could let two processes each lock a file of their own.
constexpr char kLockFile[] = "values.lock";

/// The lock of this process: threads take turns on the mutex, and the first that takes it locks the file.
std::recursive_mutex storeMutex;
int storeDepth = 0;
int storeFile = -1;

using std::chrono::milliseconds;

/// Long enough for any write of another program; one that keeps the store longer was stopped or hangs.
constexpr milliseconds kQuietWait(1000);
/// How long a run that nobody watches lets one holder keep the store before it gives up.
constexpr milliseconds kUnwatchedWait(5000);
/// How often a waiter looks at the holder, and the wait window handles its events.
constexpr milliseconds kPoll(20);

constexpr char kWaitText[] = "系統的另一個程式正在使用設定，請稍候…\r（按「取消」結束本程式）";
constexpr char kHeldText[] = "系統的另一個程式正在使用設定「%1」，%2秒仍未結束，請待該程式結束後再試。";

/// False while another process holds the lock.
bool TakeLockAtOnce(int file, const QString& lockFile) {
    while (flock(file, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return false;
        }
        if (errno != EINTR) {
            throw LockFailure(lockFile, errno);
        }
    }
    return true;
}

/// Each holder counts its turn in the lock file, so that a waiter tells a store that changes hands, for which
/// it waits however long, from one that a single program keeps.
uint64_t Turns(int file) {
    uint64_t turns = 0;
    return pread(file, &turns, sizeof turns, 0) == sizeof turns ? turns : 0;
}

void CountTurn(int file) {
    const uint64_t turns = Turns(file) + 1;
    // A turn left uncounted only makes a waiter think that the holder before kept the store longer.
    [[maybe_unused]] const ssize_t written = pwrite(file, &turns, sizeof turns, 0);
}

/// How long the present holder has kept the store.
class HolderWatch {
public:
    explicit HolderWatch(int file) : file_(file), turns_(Turns(file)) { kept_.start(); }

    milliseconds Kept() {
        if (const uint64_t turns = Turns(file_); turns != turns_) {
            turns_ = turns;
            kept_.restart();
        }
        return milliseconds(kept_.elapsed());
    }

private:
    int file_;
    uint64_t turns_;
    QElapsedTimer kept_;
};

/// False once one holder has kept the store for `limit`.
bool TakenBeforeKeptFor(LockWaiter& waiter, HolderWatch& holder, milliseconds limit) {
    while (!waiter.TakenWithin(kPoll)) {
        if (holder.Kept() >= limit) {
            return false;
        }
    }
    return true;
}

/// Only the main thread may show the wait window, and only to someone who sees it.
bool CanAskToWait() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread() && CurrentPrompter().IsWatched();
}

/// Waits under the wait window, handling its events, until the lock is taken or the user ends the program.
void WaitUnderWindow(LockWaiter& waiter) {
    Progress progress(WaitState{.text = kWaitText, .onCancel = [] {
                                    gSettingsGivenUp = true;
                                    throw SettingsWaitCancelled();
                                }});
    while (!waiter.TakenWithin(kPoll)) {
        progress.ShowPosition(0);
    }
}

void WaitForLock(int file, const QString& lockFile) {
    LockWaiter waiter(file, lockFile);
    HolderWatch holder(file);
    if (TakenBeforeKeptFor(waiter, holder, kQuietWait)) {
        return;
    }
    if (CanAskToWait()) {
        WaitUnderWindow(waiter);
    } else if (!TakenBeforeKeptFor(waiter, holder, kUnwatchedWait)) {
        throw FileError(QString(kHeldText).arg(lockFile).arg(kUnwatchedWait.count() / 1000));
    }
}

int OpenLockedStore() {
    if (gSettingsGivenUp) {
        throw SettingsWaitCancelled();
    }
    MakeFolder(UserConfigFolder());
    const QString lockFile = JoinPath(UserConfigFolder(), kLockFile);
    const int file = OpenWithoutLink(lockFile, O_RDWR | O_CREAT);
    if (file < 0) {
        throw LockFailure(lockFile, errno);
    }
    bool taken = false;
    try {
        taken = TakeLockAtOnce(file, lockFile);
    } catch (...) {
        close(file);
        throw;
    }
    if (!taken) {
        WaitForLock(file, lockFile);  // the waiter closes the file unless it takes the lock
    }
    CountTurn(file);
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
