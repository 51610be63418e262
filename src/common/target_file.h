#pragma once

#include <QStringList>
#include <functional>

#include "platform/files.h"

namespace common {

/// The file that an export writes, and what becomes of the one that is there already: it is kept under the
/// backup name unless the user allows overwriting it. Nothing on disk changes before the new content is
/// whole, no backup is ever replaced, and the new file is for the user alone, as a new one would be, even
/// where it replaces a file that others could read.
class TargetFile {
public:
    /// The backup is BAN + "old" + extension. An earlier backup of that name is kept under its name stamped
    /// with the time, before the extension.
    static TargetFile WithOldBackup(const QString& path);
    /// The backup is `stem`, the time and `ending`.
    static TargetFile WithStampedBackup(const QString& path, const QString& stem, const QString& ending = {});

    const QString& Path() const { return path_; }
    bool Exists() const { return platform::FileExists(path_); }

    /// Asks whether to overwrite; only Yes allows it, and the refusal has the focus.
    bool AskToOverwrite(const QString& question);
    void AllowOverwriting(bool allowed) { overwrite_ = allowed; }

    /// Puts `content`, which was opened on `Path()`, in the file's place.
    void Commit(platform::AtomicFile& content);
    /// For an export without rows: an existing file is emptied or moved aside, and none is created.
    void Retire();

    /// Tells where the former file went, and the earlier backup; empty when nothing was moved.
    const QString& RenameNote() const { return renameNote_; }
    /// One line for each file that was moved: its name, an arrow and its new name.
    const QStringList& Moves() const { return moves_; }

private:
    TargetFile(QString path, QString backup, QString stem, QString ending)
        : path_(std::move(path)),
          backup_(std::move(backup)),
          stem_(std::move(stem)),
          ending_(std::move(ending)) {}

    /// Moves the former file to the backup name by `move`, after an earlier backup of that name has been
    /// moved to a stamped one. When `move` fails, the earlier backup has its name again.
    void KeepFormerFile(const std::function<void()>& move);
    void NoteMove(const QString& from, const QString& to);

    QString path_;
    QString backup_;
    /// Where an earlier backup goes: `stem_`, the time and `ending_`.
    QString stem_;
    QString ending_;
    bool overwrite_ = false;
    QString renameNote_;
    QStringList moves_;
};

}  // namespace common
