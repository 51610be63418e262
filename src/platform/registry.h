#pragma once

#include <QJsonObject>
#include <QStringList>
#include <atomic>

#include "platform/error.h"

namespace platform {

/// A key of the per-user settings store: named text values, and subkeys.
/// Every call goes to the disk, because a program and its child share the store.
class RegistryKey {
public:
    /// `path` is a constant of the program such as R"(Software\iVra\Qav_U8)".
    explicit RegistryKey(QString path) : path_(std::move(path)) {}

    RegistryKey Subkey(const QString& name) const { return RegistryKey(path_ + '\\' + name); }

    /// A missing value reads as empty.
    QString Read(const QString& name) const;
    QStringList ValueNames() const;
    void Write(const QString& name, const QString& value) const;
    void DeleteValue(const QString& name) const;
    /// Deletes the key with everything below it.
    void Delete() const;

private:
    QString Folder() const;
    QJsonObject Load() const;
    void Store(const QJsonObject& values) const;

    QString path_;
};

/// The user would not wait for the store that another program of the system holds, and chose to end this one.
/// It ends where it stands, quietly: it shows and writes nothing more, and every later lock of the store
/// throws this again at once. It is no Error, so that no handler of errors takes it for one, tells it and
/// goes on: it passes them all, to the guard of the event handler or the start of the program.
class SettingsWaitCancelled {};

/// Set once this program has given up the store (SettingsWaitCancelled), and so is ending.
inline std::atomic<bool> gSettingsGivenUp = false;

/// Keeps every other process of this user out of the store while it lives, so that what this one reads and
/// writes back in the meantime is not overwritten by a write between. May be nested within one process; each
/// write of a `RegistryKey` holds one itself. Throws FileError when the store cannot be locked.
///
/// Another program holds the store for milliseconds, unless it was stopped or hangs. After a second, the wait
/// window says what keeps this one waiting, and its cancel throws SettingsWaitCancelled; a run that nobody
/// watches, or a thread other than the main one, gives up after a few seconds with a FileError that says so.
class RegistryLock {
public:
    RegistryLock();
    ~RegistryLock();
    Q_DISABLE_COPY_MOVE(RegistryLock)
};

/// The key that all programs of the system share.
RegistryKey QavRegistry();

}  // namespace platform
