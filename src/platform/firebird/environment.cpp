#include "platform/firebird/environment.h"

#include <QFile>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/sql_error.h"

namespace platform::firebird {
namespace {

/// Not taken from TMPDIR: programs that share a database must agree on the lock folder however they were
/// started.
QString EngineRoot() {
    return QString("/tmp/qav-firebird-%1").arg(::geteuid());
}

/// The default mode would lock a database for one process. The engine reads outside files only from the
/// folder of bulk loads, which is this user's alone.
QByteArray Configuration() {
    return "ServerMode = SuperClassic\nProviders = Engine12\nExternalFileAccess = Restrict " +
           QFile::encodeName(BulkLoadFolder()) + "\n";
}

void MakePrivateFolder(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    ::mkdir(name.constData(), S_IRWXU);
    struct stat found {};
    if (::lstat(name.constData(), &found) != 0 || !S_ISDIR(found.st_mode) || found.st_uid != ::geteuid() ||
        (found.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        throw SqlError("無法使用資料庫引擎的工作資料夾：" + path);
    }
}

void WriteConfiguration(const QString& path) {
    const QByteArray configuration = Configuration();
    if (QFile present(path); present.open(QIODevice::ReadOnly) && present.readAll() == configuration) {
        return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(configuration) < 0 || !file.commit()) {
        throw SqlError("無法寫入資料庫引擎的設定檔：" + path);
    }
}

void SetUpEngineFolder() {
    const QString root = EngineRoot();
    MakePrivateFolder(root);
    MakePrivateFolder(BulkLoadFolder());
    for (const QString part : {"plugins", "intl", "lib", "plugins.conf", "firebird.msg"}) {
        QFile::link(QAV_FIREBIRD_HOME "/" + part, root + '/' + part);  // Fails harmlessly when it is there.
    }
    WriteConfiguration(root + "/firebird.conf");
    const QString locks = root + "/lock";
    ::mkdir(QFile::encodeName(locks).constData(), S_IRWXU);
    qputenv("FIREBIRD", QFile::encodeName(root));
    qputenv("FIREBIRD_LOCK", QFile::encodeName(locks));
}

/// A `length` of 0 reaches to the end.
struct flock ByteRange(short type, off_t start, off_t length) {
    return {.l_type = type, .l_whence = SEEK_SET, .l_start = start, .l_len = length};
}

bool IsLocked(int descriptor, struct flock range) {
    return ::fcntl(descriptor, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
}

}  // namespace

QString BulkLoadFolder() {
    return EngineRoot() + "/load";
}

void PrepareEngine() {
    [[maybe_unused]] static const bool prepared = (SetUpEngineFolder(), true);
}

SignalKeeper::SignalKeeper() {
    ::sigaction(SIGINT, nullptr, &interrupt_);
    ::sigaction(SIGTERM, nullptr, &terminate_);
}

SignalKeeper::~SignalKeeper() {
    ::sigaction(SIGINT, &interrupt_, nullptr);
    ::sigaction(SIGTERM, &terminate_, nullptr);
}

FolderClaim::FolderClaim(const QString& folder)
    : descriptor_(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (descriptor_ < 0) {
        return;  // The engine reports the missing file.
    }
    // Each user holds a shared lock on one byte, numbered by the user ID, and looks for locks on the others.
    const off_t own = off_t{::geteuid()} + 1;
    struct flock claim = ByteRange(F_RDLCK, own, 1);
    ::fcntl(descriptor_, F_OFD_SETLK, &claim);
    if (IsLocked(descriptor_, ByteRange(F_WRLCK, 0, own)) ||
        IsLocked(descriptor_, ByteRange(F_WRLCK, own + 1, 0))) {
        ::close(descriptor_);
        throw SqlError("資料庫正由本機的其他使用者使用中：" + folder);
    }
}

FolderClaim::~FolderClaim() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

}  // namespace platform::firebird
