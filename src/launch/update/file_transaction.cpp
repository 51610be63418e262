/*
 * Swaps a set of program files by renames that can be taken back. Add numbers the files from 0 and
 * lays out their .new and .old versions in the work folder, Commit writes the journal and renames
 * in the same order, and Recover tells from the remaining .new files how far a commit got. All
 * transactions share the work folder, so only one may exist at a time: constructing another runs
 * Recover, which empties it.
 */
#include "launch/update/file_transaction.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace launch {
namespace {

using platform::FileExists;
using platform::ProgramFile;

QString WorkFolder() {
    return ProgramFile("UpdateWork");
}

QString JournalFile() {
    return WorkFolder() + "/journal.json";
}

QString NewFile(qsizetype index) {
    return WorkFolder() + '/' + QString::number(index) + ".new";
}

QString OldFile(qsizetype index) {
    return WorkFolder() + '/' + QString::number(index) + ".old";
}

void WriteWithPermissions(const QString& path, const QByteArray& content, QFile::Permissions permissions) {
    platform::WriteFile(path, content);
    if (!QFile::setPermissions(path, permissions)) {
        throw platform::FileError("無法設定檔案權限「" + path + "」");
    }
}

// An existing target keeps its mode and a new file starts as readable by all. With the owner's
// write bit, a new data file gets 0644 and a new script or ELF program 0755.
QFile::Permissions PermissionsFor(const QString& target, const QByteArray& content) {
    QFile::Permissions permissions = FileExists(target)
                                         ? QFile::permissions(target)
                                         : QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    if (content.startsWith("\177ELF") || content.startsWith("#!")) {
        permissions |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    }
    return permissions | QFile::WriteOwner;
}

void Remove(const QString& path) {
    if (!platform::RemoveFile(path)) {
        throw platform::FileError("無法刪除檔案「" + path + "」");
    }
}

/// Can be cut off and run again.
void Undo(const QJsonArray& journal) {
    for (qsizetype index = 0; index < journal.size(); ++index) {
        if (FileExists(NewFile(index))) {
            return;  // the commit got no further
        }
        const QJsonObject entry = journal[index].toObject();
        const QString target = ProgramFile(entry["name"].toString());
        if (!entry["existed"].toBool()) {
            Remove(target);
        } else if (FileExists(OldFile(index))) {
            // The copy is gone once it has been moved back, so a second run passes over this
            // entry.
            platform::MoveFile(OldFile(index), target);
        }
    }
}

}  // namespace

FileTransaction::FileTransaction() {
    Recover();
    platform::MakeFolder(WorkFolder());
}

FileTransaction::~FileTransaction() {
    // A journal that is still there is needed, with its files, by the next Recover.
    if (!FileExists(JournalFile())) {
        QDir(WorkFolder()).removeRecursively();
    }
}

void FileTransaction::Add(const QString& name, const QByteArray& content) {
    const QString target = ProgramFile(name);
    WriteWithPermissions(NewFile(names_.size()), content, PermissionsFor(target, content));
    if (FileExists(target)) {
        WriteWithPermissions(OldFile(names_.size()), platform::ReadFile(target), QFile::permissions(target));
    }
    // Appended last, since its position must equal the number used for the two files above.
    names_ << name;
}

void FileTransaction::Commit() {
    QJsonArray journal;
    for (qsizetype index = 0; index < names_.size(); ++index) {
        platform::MakeFolder(QFileInfo(ProgramFile(names_[index])).path());
        journal.append(QJsonObject{{"name", names_[index]}, {"existed", FileExists(OldFile(index))}});
    }
    // Has to be written before the first rename: without a journal, Recover would discard the old
    // copies instead of moving them back.
    platform::WriteFile(JournalFile(), QJsonDocument(journal).toJson());
    try {
        for (qsizetype index = 0; index < names_.size(); ++index) {
            platform::MoveFile(NewFile(index), ProgramFile(names_[index]));
        }
    } catch (const platform::FileError&) {
        Recover();
        throw;
    }
    platform::RemoveFile(JournalFile());
}

void FileTransaction::Recover() {
    if (FileExists(JournalFile())) {
        const QJsonArray journal = QJsonDocument::fromJson(platform::ReadFile(JournalFile())).array();
        // Each rename uses up one .new file, the last one at the very end. With three files and a
        // stop after the first, 2.new is still there, so Undo restores file 0 and ends at 1.new.
        // When 2.new is gone, the commit was complete and stands.
        if (FileExists(NewFile(journal.size() - 1))) {
            Undo(journal);
        }
        Remove(JournalFile());
    }
    QDir(WorkFolder()).removeRecursively();
}

}  // namespace launch
