#include "common/target_file.h"

#include <QFileInfo>

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/free_name.h"
#include "platform/prompter.h"

namespace common {
namespace {

/// `stem`, the time to the second and `ending`, with a count after the time where a file of that name is
/// there already: two exports within one second keep both files.
QString StampedName(const QString& stem, const QString& ending) {
    return platform::FreeName(stem + platform::Now().toString("yyyyMMddHHmmss"), ending);
}

QString NameOf(const QString& path) {
    return QFileInfo(path).fileName();
}

}  // namespace

TargetFile TargetFile::WithOldBackup(const QString& path) {
    const qsizetype dot = path.lastIndexOf(u'.');
    const QString stem = path.left(dot) + "old";
    const QString ending = path.mid(dot);
    return {path, stem + ending, stem, ending};
}

TargetFile TargetFile::WithStampedBackup(const QString& path, const QString& stem, const QString& ending) {
    return {path, StampedName(stem, ending), stem, ending};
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
    KeepFormerFile([&] { content.CommitKeepingOld(backup_); });
}

void TargetFile::Retire() {
    if (!Exists()) {
        return;
    }
    if (overwrite_) {
        platform::WriteFile(path_, {});
        return;
    }
    KeepFormerFile([&] { platform::MoveFileAside(path_, backup_); });
}

void TargetFile::KeepFormerFile(const std::function<void()>& move) {
    QString earlier;
    if (platform::FileExists(backup_)) {
        earlier = StampedName(stem_, ending_);
        platform::MoveFileAside(backup_, earlier);
    }
    try {
        move();
    } catch (const platform::Error&) {
        if (!earlier.isEmpty()) {
            platform::MoveFileAside(earlier, backup_);
        }
        throw;
    }
    renameNote_ = "原檔案已更名為:" + NameOf(backup_);
    if (!earlier.isEmpty()) {
        NoteMove(backup_, earlier);
        renameNote_ += "，前次之" + NameOf(backup_) + "已更名為:" + NameOf(earlier);
    }
    NoteMove(path_, backup_);
}

void TargetFile::NoteMove(const QString& from, const QString& to) {
    moves_ << NameOf(from) + " → " + NameOf(to);
}

}  // namespace common
