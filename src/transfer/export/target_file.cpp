/*
 * Settles what becomes of an existing file when an export writes its path. A factory fixes the
 * backup name first, the permission to overwrite is kept in overwrite_, and Commit or Retire then
 * acts on both. The rename note is set only after the former file has been moved, so callers read
 * it last.
 */
#include "transfer/export/target_file.h"

#include <QFileInfo>

#include "platform/clock.h"
#include "platform/prompter.h"

namespace transfer {

TargetFile TargetFile::WithOldBackup(const QString& path) {
    // For example, A.TXT gets the backup name Aold.TXT.
    return {path, QString(path).insert(path.lastIndexOf(u'.'), "old")};
}

TargetFile TargetFile::WithStampedBackup(const QString& path, const QString& stem) {
    const QString stamped = stem + platform::Now().toString("yyyyMMddHHmmss");
    QString backup = stamped;
    // If the stamped name is taken, _2, _3 and so on are tried until one is free.
    for (int copy = 2; platform::FileExists(backup); ++copy) {
        backup = stamped + '_' + QString::number(copy);
    }
    return {path, backup};
}

bool TargetFile::AskToOverwrite(const QString& question) {
    using platform::Button;
    overwrite_ = platform::MsgCustom({.text = question,
                                      .kind = platform::MessageKind::Warning,
                                      .buttons = {Button::Yes, Button::No},
                                      .caption = "警告訊息",
                                      .destructive = true}) == Button::Yes;
    return overwrite_;
}

void TargetFile::Commit(platform::AtomicFile& content) {
    if (overwrite_ || !Exists()) {
        content.Commit();
        return;
    }
    content.CommitKeepingOld(backup_);
    NoteRename();
}

void TargetFile::Retire() {
    if (!Exists()) {
        return;
    }
    if (overwrite_) {
        platform::WriteFile(path_, {});
        return;
    }
    platform::MoveFile(path_, backup_);
    NoteRename();
}

void TargetFile::NoteRename() {
    renameNote_ = "原檔案已更名為:" + QFileInfo(backup_).fileName();
}

}  // namespace transfer
