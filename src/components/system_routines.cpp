/*
 * Deletes matching files or a whole folder tree and shows catalogue messages for what is left
 * over. `DeleteDirFiles` either hands the folder to `DeleteTree` or goes through the matching
 * entries itself; both remove files and links with `DeleteFileOrLink`. A failed deletion is shown
 * through `ShowMsgByID` instead of being thrown, so the loops carry on with the next entry.
 */
#include "components/system_routines.h"

#include <QDir>

#include "components/messages_manager.h"
#include "components/trim.h"
#include "platform/error.h"

namespace components {
namespace {

constexpr char kEverything[] = "*.*";
constexpr char kFileNotDeleted[] = "TAXE0102";
constexpr char kFolderNotRemoved[] = "TAXE0103";
// "TAXE0102" is cut to "TAXE01", whose text serves as the caption.
constexpr qsizetype kCaptionIdLength = 6;

TMessagesManager Catalogue() {
    TMessagesManager catalogue;
    catalogue.SetMsgText("TAXE01", "檔案錯誤");
    catalogue.SetMsgText(kFileNotDeleted, "無法刪除檔案：%s");
    catalogue.SetMsgText(kFolderNotRemoved, "無法移除資料夾：%s");
    return catalogue;
}

void ReportLeftOver(const QString& msgId, const QString& folder, const QString& name) {
    ShowMsgByID(msgId, {QString(folder + "/\n\r" + name + "\n\r")}, platform::MessageKind::Error);
}

void DeleteFileOrLink(const QFileInfo& entry) {
    if (!QFile::remove(entry.filePath())) {
        ReportLeftOver(kFileNotDeleted, entry.path(), entry.fileName());
    }
}

bool IsRealFolder(const QFileInfo& entry) {
    // `isDir` looks through a link, so without the second test the content of a linked folder
    // would be deleted.
    return entry.isDir() && !entry.isSymLink();
}

QFileInfoList Entries(const QString& folder, const QString& wildcard) {
    // `System` also lists links whose target is gone; unlisted, they would make `rmdir` fail.
    // Without `NoDotAndDotDot` the recursion would climb into the parent folder.
    return QDir(folder).entryInfoList({wildcard},
                                      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

void DeleteTree(const QFileInfo& root) {
    if (!IsRealFolder(root)) {
        DeleteFileOrLink(root);
        return;
    }
    QString lastName;
    for (const QFileInfo& entry : Entries(root.filePath(), "*")) {
        lastName = entry.fileName();
        DeleteTree(entry);
    }
    // `rmdir` removes only an empty folder, so one file that stays also brings a report for each
    // folder above it in the tree.
    if (!QDir().rmdir(root.filePath())) {
        ReportLeftOver(kFolderNotRemoved, root.filePath(), lastName);
    }
}

}  // namespace

platform::Button ShowMsgByID(const QString& msgId, const QVariantList& args, platform::MessageKind kind,
                             const std::vector<platform::Button>& buttons) {
    const TMessagesManager catalogue = Catalogue();
    return platform::MsgCustom({.text = catalogue.GetMsg(msgId, args),
                                .kind = kind,
                                .buttons = buttons,
                                .caption = catalogue.GetMsg(msgId.left(kCaptionIdLength))});
}

void DeleteDirFiles(const QString& dir, const QString& filter) {
    // Cleaned, because a trailing "/" would make a link pass for its target.
    const QFileInfo folder(QDir::cleanPath(dir));
    if (IsBlank(dir) || folder.isRoot()) {
        throw platform::FileError("未指定要清除的資料夾");
    }
    if (!folder.isDir()) {
        return;
    }
    // Tested before the wildcard is used, since as a `QDir` name filter "*.*" would pass over
    // names without a dot.
    if (filter == kEverything) {
        DeleteTree(folder);
        return;
    }
    for (const QFileInfo& entry : Entries(folder.filePath(), filter)) {
        if (!IsRealFolder(entry)) {
            DeleteFileOrLink(entry);
        }
    }
}

}  // namespace components
