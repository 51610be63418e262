#pragma once

#include <QJsonObject>
#include <QStringList>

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

/// Keeps every other process of this user out of the store while it lives, so that what this one reads and
/// writes back in the meantime is not overwritten by a write between. May be nested within one process; each
/// write of a `RegistryKey` holds one itself. Throws FileError when the store cannot be locked.
class RegistryLock {
public:
    RegistryLock();
    ~RegistryLock();
    Q_DISABLE_COPY_MOVE(RegistryLock)
};

/// The key that all programs of the system share.
RegistryKey QavRegistry();

}  // namespace platform
