#include "platform/files.h"

#include <QDir>
#include <QDirIterator>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/error.h"

namespace platform {
namespace {

template <class Failure = FileError>
[[noreturn]] void Fail(const QString& action, const QString& path, const QString& reason) {
    throw Failure(QString("無法%1「%2」：%3").arg(action, path, reason));
}

/// Qt's reason for the failure, or the system's when Qt has none: a write cut short by a full disk, and the
/// flush that fails on one, leave only the placeholder "Unknown error".
QString ReasonOf(const QFileDevice& file, int systemError) {
    const QString reason = file.errorString();
    if (reason == QFile().errorString() && systemError != 0) {
        return qt_error_string(systemError);
    }
    return reason;
}

/// Set by `KeepNewFilesPrivate`.
std::atomic<bool> gNewFilesPrivate = false;

bool IsLackOfRoom(int systemError) {
    return systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG;
}

[[noreturn]] void FailToWrite(const QFileDevice& file) {
    const int systemError = errno;
    const QString reason = ReasonOf(file, systemError);
    if (IsLackOfRoom(systemError)) {
        Fail<DiskFull>("寫入檔案", file.fileName(), reason);
    }
    Fail("寫入檔案", file.fileName(), reason);
}

}  // namespace

QString JoinPath(const QString& folder, const QString& name) {
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

QString ResolveFile(const QString& path) {
    const QFileInfo wanted(path);
    if (wanted.exists()) {
        return path;
    }
    const QString name = wanted.fileName();
    for (QDirIterator entries(wanted.path(), QDir::Files | QDir::Hidden); entries.hasNext();) {
        entries.next();
        if (entries.fileName().compare(name, Qt::CaseInsensitive) == 0) {
            return path.chopped(name.size()) + entries.fileName();
        }
    }
    return path;
}

bool FileExists(const QString& path) {
    return QFileInfo(ResolveFile(path)).isFile();
}

QStringList ListFiles(const QString& folder, const QString& wildcard) {
    if (folder.isEmpty()) {
        return {};  // QDir would read the current folder
    }
    return QDir(folder).entryList({wildcard}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QByteArray ReadFile(const QString& path) {
    QFile file(ResolveFile(path));
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray content = file.readAll();
        if (file.error() == QFile::NoError) {
            return content;
        }
    }
    Fail("讀取檔案", path, file.errorString());
}

bool ReadWholeLines(const QString& path, const std::function<bool(QByteArrayView)>& take) {
    QFile file(ResolveFile(path));
    if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        QByteArray buffer;
        qsizetype held = 0;  // the start of a line that the last piece did not take
        for (;;) {
            if (buffer.size() - held < kWholeLinesPiece) {
                buffer.resize(held + kWholeLinesPiece);
            }
            const qint64 read = file.read(buffer.data() + held, buffer.size() - held);
            if (read < 0) {
                break;
            }
            const qsizetype size = held + read;
            // What is held has no line feed: only the bytes just read are searched, so that a file of
            // long lines costs no more than one of short ones.
            const qsizetype lineFeed = QByteArrayView(buffer).sliced(held, read).lastIndexOf('\n');
            const qsizetype end = read == 0 ? size : lineFeed < 0 ? 0 : held + lineFeed + 1;
            if (end > 0 && !take(QByteArrayView(buffer).first(end))) {
                return false;
            }
            if (read == 0) {
                return true;
            }
            held = size - end;
            if (end > 0) {
                std::memmove(buffer.data(), buffer.data() + end, held);
            }
        }
    }
    Fail("讀取檔案", path, file.errorString());
}

void WriteFile(const QString& path, QByteArrayView content) {
    AtomicFile file(path);
    file.Write(content);
    file.Commit();
}

void AppendToFile(const QString& path, QByteArrayView content) {
    QFile file(ResolveFile(path));
    if (!file.open(QIODevice::Append) || file.write(content.data(), content.size()) != content.size() ||
        !file.flush()) {
        FailToWrite(file);
    }
}

void CopyFile(const QString& source, const QString& target) {
    WriteFile(target, ReadFile(source));
}

void MoveFile(const QString& source, const QString& target) {
    const QByteArray from = QFile::encodeName(ResolveFile(source));
    const QByteArray to = QFile::encodeName(ResolveFile(target));
    if (std::rename(from.constData(), to.constData()) != 0) {
        const QString reason = qt_error_string(errno);
        Fail("更名檔案", source, reason);
    }
}

void MoveFileAside(const QString& source, const QString& target) {
    if (FileExists(target)) {
        Fail("更名檔案", source, QString("「%1」已存在").arg(target));
    }
    const QByteArray from = QFile::encodeName(ResolveFile(source));
    const QByteArray to = QFile::encodeName(ResolveFile(target));
    int renamed = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (renamed != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without the flag: a hard link refuses an existing name just as well.
        renamed = ::link(from.constData(), to.constData());
        if (renamed == 0) {
            ::unlink(from.constData());
        }
    }
    if (renamed != 0) {
        const QString reason = qt_error_string(errno);
        Fail("更名檔案", source, reason);
    }
}

bool RemoveFile(const QString& path) {
    const QString found = ResolveFile(path);
    return QFile::remove(found) || !QFileInfo::exists(found);
}

void MakeFolder(const QString& path) {
    if (!QDir().mkpath(path)) {
        const QString reason = qt_error_string(errno);
        Fail("建立資料夾", path, reason);
    }
}

void KeepNewFilesPrivate() {
    ::umask(S_IRWXG | S_IRWXO);
    gNewFilesPrivate = true;
}

void MakePrivate(const QString& path) {
    const QByteArray name = QFile::encodeName(ResolveFile(path));
    struct stat status {};
    if (::stat(name.constData(), &status) == 0 && status.st_uid == ::getuid()) {
        ::chmod(name.constData(), status.st_mode & ~(S_IRWXG | S_IRWXO) & 07777);
    }
}

AtomicFile::AtomicFile(const QString& path) : file_(ResolveFile(path)) {
    if (!file_.open(QIODevice::WriteOnly)) {
        FailToWrite(file_);
    }
    // The new content has the rights of the file that it replaces, which the umask does not touch.
    struct stat status {};
    if (gNewFilesPrivate && (::fstat(file_.handle(), &status) != 0 ||
                             ::fchmod(file_.handle(), status.st_mode & ~(S_IRWXG | S_IRWXO) & 07777) != 0)) {
        FailToWrite(file_);
    }
}

void AtomicFile::Write(QByteArrayView bytes) {
    if (file_.write(bytes.data(), bytes.size()) != bytes.size()) {
        FailToWrite(file_);
    }
    written_ += bytes.size();
    constexpr qint64 kWriteBackPiece = qint64{4} << 20;
    if (written_ - handedToDisk_ >= kWriteBackPiece) {
        StartWriteBack();
    }
}

void AtomicFile::StartWriteBack() {
    if (!file_.flush()) {
        FailToWrite(file_);
    }
    // Only a hint: the commit still waits until every byte is on the disk, and reports what fails.
    sync_file_range(file_.handle(), handedToDisk_, written_ - handedToDisk_, SYNC_FILE_RANGE_WRITE);
    handedToDisk_ = written_;
}

// Until Commit, the system writes the file unnamed where it can, so that a program killed meanwhile leaves
// nothing behind; it is still open here.
QString AtomicFile::WrittenSoFar() {
    if (!file_.flush()) {
        FailToWrite(file_);
    }
    return QString("/proc/self/fd/%1").arg(file_.handle());
}

void AtomicFile::Commit() {
    // QSaveFile does not notice a failure of the flush that its commit makes.
    if (!file_.flush() || !file_.commit()) {
        FailToWrite(file_);
    }
}

void AtomicFile::CommitKeepingOld(const QString& backup) {
    if (!file_.flush()) {
        FailToWrite(file_);
    }
    MoveFileAside(file_.fileName(), backup);
    try {
        Commit();
    } catch (const FileError&) {
        MoveFileAside(backup, file_.fileName());
        throw;
    }
}

}  // namespace platform
