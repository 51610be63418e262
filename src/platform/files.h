#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QStringList>
#include <functional>

// Whatever reads, writes or moves here throws FileError, naming the file and the reason, when it fails.
namespace platform {

/// `folder` and `name` with exactly one "/" between them.
QString JoinPath(const QString& folder, const QString& name);

/// The path as it is spelt on disk, its file name compared without regard to case (media files arrive as
/// .TXT, .Txt or .txt). When there is no such file, `path` itself.
QString ResolveFile(const QString& path);

/// True when the file exists, in whatever case.
bool FileExists(const QString& path);

/// The names of the folder's files that match the wildcard without regard to case, sorted.
QStringList ListFiles(const QString& folder, const QString& wildcard);

/// The whole file, found in whatever case.
QByteArray ReadFile(const QString& path);

/// The size in which `ReadWholeLines` reads a file: large enough that a piece costs little to hand on, small
/// enough to stay in the processor's cache while it is looked at.
inline constexpr qsizetype kWholeLinesPiece = qsizetype{1} << 18;

/// Hands the file to `take` in pieces that end after a line feed or at the file's end, so that a large file
/// need not be held in memory: the file is read `kWholeLinesPiece` bytes at a time, and a piece ends at the
/// last line feed read so far. Stops, and is false, as soon as `take` is.
bool ReadWholeLines(const QString& path, const std::function<bool(QByteArrayView)>& take);

/// Replaces the file, all or nothing.
void WriteFile(const QString& path, QByteArrayView content);

void AppendToFile(const QString& path, QByteArrayView content);

/// Replaces `target` by a copy of `source`, all or nothing.
void CopyFile(const QString& source, const QString& target);

/// Renames in one step, replacing `target`.
void MoveFile(const QString& source, const QString& target);

/// Renames in one step, and throws rather than replace a `target` that exists in any case of its name: a
/// backup or a file set aside must never take the place of an earlier one, even one made a moment ago.
void MoveFileAside(const QString& source, const QString& target);

/// True when the file is gone afterwards, also when there was none.
bool RemoveFile(const QString& path);

/// Creates the folder with all missing parents.
void MakeFolder(const QString& path);

/// From here on, what this process creates is for its user alone: files 0600, folders 0700, for nearly all
/// of them hold tax data. A file that an `AtomicFile` replaces becomes so too, even where the file before
/// could be read by others. Every program calls it first. The installer does not, so that what it installs
/// keeps the modes that the installation gives it.
void KeepNewFilesPrivate();

/// Takes the rights of group and others away from a file or folder of this user; one that is not the
/// user's own is left as it is.
void MakePrivate(const QString& path);

/// A file written piece by piece that takes its place only at Commit; without it the old file stays whole.
/// An existing file whose name differs only in case is the one replaced.
class AtomicFile {
public:
    explicit AtomicFile(const QString& path);

    void Write(QByteArrayView bytes);
    /// The file, for a writer that writes into a device itself, as a PDF writer does.
    QIODevice& Device() { return file_; }
    /// A name by which what was written so far reads back, before the file has one of its own: for what
    /// must read a file by its name, as the PDF library does, to add to it what it read.
    QString WrittenSoFar();
    void Commit();
    /// Commits, and keeps the old file as `backup`. It is moved only once the new content has been written.
    void CommitKeepingOld(const QString& backup);

private:
    /// Hands what was written so far to the disk without waiting for it, so that the wait of the commit is
    /// for the last piece only.
    void StartWriteBack();

    QSaveFile file_;
    qint64 written_ = 0;
    qint64 handedToDisk_ = 0;
};

}  // namespace platform
