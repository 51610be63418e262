/*
 * Writes a folder for each business, holding its attached files and an XML index for each category
 * that has some. WriteMediaFiles checks the choice and the destination, asks about bonded sales,
 * then runs WriteBusiness for one business after the other. It gathers their errors, so that one
 * failure does not stop the rest, and reports success only when there was none.
 */
#include "annex/media_filing.h"

#include <QFileInfo>

#include "annex/checks.h"
#include "annex/index_xml.h"
#include "common/identity.h"
#include "platform/files.h"
#include "platform/progress.h"

namespace annex {
namespace {

bool ConfirmBondedSales(const QStringList& bans) {
    QStringList concerned;
    std::ranges::copy_if(bans, std::back_inserter(concerned), OnlyBondedRowsWithoutFiles);
    return concerned.isEmpty() ||
           platform::MsgYesCancel(
               QString("提醒您，以下統一編號(單位)\r\n[%1]\r\n%2請於產檔前再次確認！\r\n是否繼續產檔?")
                   .arg(concerned.join(','), kBondedAreaRule));
}

/// The index files of an earlier run go first and the new ones come last, so that no index ever names a file
/// that is not beside it.
void WriteBusiness(const QString& ban, const QString& folder) {
    // Checked before anything is created, since the number also names the folder.
    if (!common::IsEightDigits(ban)) {
        throw platform::Error("統一編號不正確");
    }
    platform::MakeFolder(folder);
    // The indexes are all built in memory before the first attachment is written, so an error in
    // building one leaves no new file behind.
    QMap<QString, QByteArray> indexFiles;
    for (const Category& category : kCategories) {
        const Index index{ban, category};
        const QString path = folder + IndexFileTitle(index) + ".xml";
        // Done for a category without files too, so that its index from an earlier run does not
        // stay.
        if (!platform::RemoveFile(path)) {
            throw platform::FileError("無法清除舊檔案：" + path);
        }
        if (const SqlRows files = AttachedFiles(index); !files.empty()) {
            indexFiles[path] = BuildAttachIndexXml(index, files, {});
        }
    }
    for (const Category& category : kCategories) {
        for (const SqlRow& file : AttachedFiles({ban, category})) {
            platform::WriteFile(folder + ServerFileName(file), ReadAttachedFile(category, file));
        }
    }
    for (const auto& [path, content] : indexFiles.asKeyValueRange()) {
        platform::WriteFile(path, content);
    }
}

}  // namespace

bool WriteMediaFiles(const QStringList& bans, const QString& destination) {
    if (bans.isEmpty() || !QFileInfo(destination).isDir()) {
        platform::ShowMessage(bans.isEmpty() ? "尚未選擇媒體檔單位!" : "目的目錄不存在，請先建立!");
        return false;
    }
    if (!ConfirmBondedSales(bans)) {
        return false;
    }
    const auto folderOf = [&](const QString& ban) { return platform::JoinPath(destination, ban) + '/'; };
    QStringList failures;
    {
        // The block destroys the progress object before one of the messages below is shown.
        platform::Progress progress("產生媒體檔中...", bans.size());
        for (const QString& ban : bans) {
            try {
                WriteBusiness(ban, folderOf(ban));
            } catch (const platform::Error& error) {
                failures << "統編[" + ban + "]--產檔失敗：" + error.Message();
            }
            progress.Advance();
        }
    }
    if (!failures.isEmpty()) {
        platform::MsgError(failures.join('\n'));
        return false;
    }
    platform::ShowMessage("產檔完成!\r目的資料夾：" + folderOf(bans.last()));
    return true;
}

}  // namespace annex
