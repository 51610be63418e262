#pragma once

#include <QString>

#include "platform/files.h"

namespace transfer {

/// The file that an export writes, and what becomes of the one that is there already: it is kept under the
/// backup name unless the user allows overwriting it. Nothing on disk changes before the new content is
/// whole.
class TargetFile {
public:
    /// The backup is BAN + "old" + extension, and replaces an earlier one.
    static TargetFile WithOldBackup(const QString& path);
    /// The backup is `stem` and the time of day, and never replaces anything.
    static TargetFile WithStampedBackup(const QString& path, const QString& stem);

    const QString& Path() const { return path_; }
    bool Exists() const { return platform::FileExists(path_); }

    /// Asks whether to overwrite; only Yes allows it.
    bool AskToOverwrite(const QString& question);
    void AllowOverwriting(bool allowed) { overwrite_ = allowed; }

    /// Puts `content`, which was opened on `Path()`, in the file's place.
    void Commit(platform::AtomicFile& content);
    /// For an export without rows: an existing file is emptied or moved aside, and none is created.
    void Retire();

    /// Tells where the former file went; empty when it was not moved.
    const QString& RenameNote() const { return renameNote_; }

private:
    TargetFile(QString path, QString backup) : path_(std::move(path)), backup_(std::move(backup)) {}

    void NoteRename();

    QString path_;
    QString backup_;
    bool overwrite_ = false;
    QString renameNote_;
};

}  // namespace transfer
