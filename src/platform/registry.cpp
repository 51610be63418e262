#include "platform/registry.h"

#include <QDir>
#include <QJsonDocument>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace platform {
namespace {

constexpr char kValuesFile[] = "values.json";

}  // namespace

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
    QJsonObject values = Load();
    if (values.value(name) != value) {
        values.insert(name, value);
        Store(values);
    }
}

void RegistryKey::DeleteValue(const QString& name) const {
    QJsonObject values = Load();
    if (values.contains(name)) {
        values.remove(name);
        Store(values);
    }
}

void RegistryKey::Delete() const {
    if (!QDir(Folder()).removeRecursively()) {
        throw FileError(QString("無法刪除設定「%1」").arg(Folder()));
    }
}

RegistryKey QavRegistry() {
    return RegistryKey(R"(Software\iVra\Qav_U8)");
}

}  // namespace platform
