#include "support/sandbox.h"

#include <QDir>
#include <QFileInfo>

#include "common/audit_marks.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/instance_lock.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/registry.h"

namespace support {

Sandbox::Sandbox() {
    platform::MakeFolder(Home());
    platform::SetProgramFolder(Home());
    Redirect("XDG_CONFIG_HOME", Path("config"));
    Redirect("XDG_DATA_HOME", Path("share"));
    Redirect("TMPDIR", Path("tmp"));
    savedEnvironment_[common::kAuditRunVariable] = qgetenv(common::kAuditRunVariable);
    qunsetenv(common::kAuditRunVariable);  // the test is no program's child
    platform::FixClock(QDateTime(QDate(2024, 3, 10), QTime(9, 30)));
    platform::SetExternalOpener([this](const QUrl& url) {
        openedUrls << url;
        return true;
    });
    // A flag left set by an earlier test would otherwise reach this one.
    platform::gStopFlag = false;
    platform::gSettingsGivenUp = false;
}

Sandbox::~Sandbox() {
    platform::SetExternalOpener({});
    platform::FixClock(std::nullopt);
    platform::SetProgramFolder({});
    for (const auto& [variable, value] : savedEnvironment_) {
        // A null value marks a variable that was not set before; it must be removed again, not set
        // to an empty text.
        value.isNull() ? qunsetenv(variable) : qputenv(variable, value);
    }
}

void Sandbox::Redirect(const char* variable, const QString& folder) {
    platform::MakeFolder(folder);
    savedEnvironment_[variable] = qgetenv(variable);
    qputenv(variable, QFile::encodeName(folder));
}

QString Sandbox::Write(const QString& name, QByteArrayView content) const {
    QString path = Path(name);
    platform::MakeFolder(QFileInfo(path).path());
    platform::WriteFile(path, content);
    return path;
}

SpoiledInstanceLock::SpoiledInstanceLock(const QString& name) {
    {
        // Taken only to learn the path of its file; the inner scope releases it before the file is
        // replaced.
        const platform::InstanceLock taken(name);
        folder_ = taken.File();
    }
    platform::RemoveFile(folder_);  // held by none while a test spoils it
    QDir().mkdir(folder_);
}

SpoiledInstanceLock::~SpoiledInstanceLock() {
    QDir().rmdir(folder_);
}

}  // namespace support
