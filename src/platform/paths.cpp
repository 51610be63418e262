/*
 * Finds the program's folder and builds the paths of the user's own folders and lock files. The
 * temporary and lock folders are created and checked each time they are asked for, so even
 * building a lock file's path can throw.
 */
#include "platform/paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/files.h"

namespace platform {
namespace {

QString chosenProgramFolder;

/// The name is predictable, so another user may have put a folder or a link there first.
QString PrivateFolder(const QString& folder) {
    const QByteArray name = QFile::encodeName(folder);
    // A failure here is expected when the folder already exists, so the checks below decide. lstat
    // does not follow a link, which therefore fails S_ISDIR.
    mkdir(name.constData(), S_IRWXU);
    struct stat status {};
    const bool ours =
        lstat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid();
    // Brings an existing folder of ours, say with mode 0755, back to 0700.
    if (!ours || chmod(name.constData(), S_IRWXU) != 0) {
        throw FileError(QString("無法使用暫存資料夾「%1」").arg(folder));
    }
    return folder;
}

}  // namespace

QString ProgramFolder() {
    // Resolved once, at the first call, whereas the chosen folder is consulted at each call.
    static const QString actual = QFileInfo(QFile::symLinkTarget("/proc/self/exe")).path();
    return chosenProgramFolder.isEmpty() ? actual : chosenProgramFolder;
}

void SetProgramFolder(const QString& folder) {
    chosenProgramFolder = folder;
}

QString ProgramFile(const QString& name) {
    return JoinPath(ProgramFolder(), name);
}

QString UserConfigFolder() {
    return JoinPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), "qav");
}

QString UserTempFolder() {
    return PrivateFolder(JoinPath(QDir::tempPath(), QString("qav-%1").arg(geteuid())));
}

QString UserLockFolder() {
    return PrivateFolder(QString("/tmp/qav-locks-%1").arg(geteuid()));
}

QString UserLockFile(const QString& kind, const QString& scope) {
    const QByteArray digest = QCryptographicHash::hash(scope.toUtf8(), QCryptographicHash::Sha256);
    // Twelve hex digits keep 48 bits of the digest, so the name stays short however long `scope`
    // is.
    return JoinPath(UserLockFolder(), kind + '-' + digest.toHex().left(12));
}

}  // namespace platform
