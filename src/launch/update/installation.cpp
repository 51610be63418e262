/*
 * Carries out an update list in steps that build on each other. CheckSelfUpdate puts a newer
 * updater beside the old one, and ReplaceUpdater later gives it the regular name. DownloadFiles
 * decides which items are needed and gathers them in downloads_, InstallFiles places them in one
 * transaction, and RegisterLibraries loads libraries from their final place, so it has to follow
 * InstallFiles. Checksums are tested when a file is staged, not when it arrives.
 */
#include "launch/update/installation.h"

#include "common/version_file.h"
#include "common/zlib_file.h"
#include "components/crc32.h"
#include "launch/update/code_database.h"
#include "launch/update/system_services.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace launch {
namespace {

using platform::ProgramFile;

// Spelt as InstalledName returns it, relative to the program folder, because Stage compares the
// two exactly.
constexpr char kCodeDatabase[] = "DB/QAV_CODES.FDB";

bool IsInstalledAction(const UpdateItem& item) {
    return QStringList{"D", "R", "V"}.contains(item.Action.toUpper());
}

/// Runs `step`; a failure becomes one of installing `name`.
template <class Step>
auto Installing(const QString& name, Step step) {
    // InstallError is itself a platform::Error, so a step that throws one would have its message
    // wrapped twice. That is why DownloadFile is called outside of this.
    try {
        return step();
    } catch (const platform::Error& error) {
        throw InstallError(name, error.Message());
    }
}

QByteArray ReadVerified(const QString& file, const UpdateItem& item) {
    // The bytes that were checked are the ones returned, so the caller installs them without
    // reading the file again.
    QByteArray content = platform::ReadFile(file);
    if (components::TCRC32::GetCRC32ByBytes(content) != item.CRC) {
        throw platform::Error("檢查碼不符");
    }
    return content;
}

void InstallUpdater(const QString& file, const UpdateItem& item, const QString& name) {
    Installing(name, [&] {
        FileTransaction transaction;
        transaction.Add(name, ReadVerified(file, item));
        transaction.Commit();
    });
}

/// Items of different folders may share a name.
QString FreeDownloadFile(const QString& name) {
    QString file = platform::JoinPath(ProgramFile(kDownloadFolder), name);
    // A second help.dll becomes help.dll_. A name is taken only once its file is written, so write
    // it before asking for the next.
    while (platform::FileExists(file)) {
        file += '_';
    }
    return file;
}

QByteArray NewVersionFile(const common::TaxReplyXml& list) {
    const QString file = FreeDownloadFile(common::kVersionFileName);
    common::WriteVersionFile(file, list.Version, list.VersionDate);
    return platform::ReadFile(file);
}

}  // namespace

Installation::Installation(common::TaxReplyXml list, Release installed, Downloader& downloader,
                           UpdateLog& log)
    : list_(std::move(list)), installed_(std::move(installed)), downloader_(downloader), log_(log) {}

bool Installation::CheckSelfUpdate() {
    log_.WriteLog("檢查是否需更新\"更新程式\"本身，請稍候... 謝謝！");
    for (const UpdateItem& item : list_.UpdateList) {
        if (item.Action == "U" && IsNewer(item)) {
            // Whatever its InstallPath: only beside the version file can the new updater do its work.
            InstallUpdater(DownloadFile(item, kNewUpdaterName), item, kNewUpdaterName);
            log_.WriteLog("執行新版更新程式開始!請稍候... 謝謝！");
            return true;
        }
    }
    return false;
}

void Installation::ReplaceUpdater() {
    const QString file = ProgramFile(kNewUpdaterName);
    const QString crc = components::TCRC32::CalcFileByName(file);
    // The file does not tell which item it came from, so its checksum has to identify it.
    // InstallUpdater then reads it again and checks the bytes that it installs.
    const auto item = std::ranges::find(list_.UpdateList, crc, &UpdateItem::CRC);
    if (item == list_.UpdateList.end()) {
        throw InstallError(kNewUpdaterName, "檢查碼不符");
    }
    InstallUpdater(file, *item, kUpdaterName);
}

void Installation::DownloadFiles() {
    log_.WriteLog("下載更新檔案中，請稍候... 謝謝！");
    for (const UpdateItem& item : list_.UpdateList) {
        downloader_.ThrowIfCancelled();
        // Items that are no newer than the installation are passed over whatever their action,
        // except that X gets no log line. X and a newer U reach the next test and fail it, since
        // only D, R and V are installed here.
        if (item.Action != "X" && !IsNewer(item)) {
            log_.WriteLog("改變 Active 狀態值 U => X");
        } else if (IsInstalledAction(item)) {
            // Resolved before the download, so that an item with a forbidden place costs no
            // transfer.
            const QString installedName = Installing(item.Name, [&] { return InstalledName(item); });
            if (IsNeeded(item, installedName)) {
                downloads_.append({item, installedName, DownloadFile(item, item.Name)});
            }
        }
    }
    log_.WriteLog(QString("下載結束！下載 %1 筆").arg(downloads_.size()));
}

void Installation::InstallFiles() {
    log_.WriteLog("開始安裝新版檔案，請稍候... 謝謝！");
    downloader_.ThrowIfCancelled();
    FileTransaction transaction;
    for (const Download& download : downloads_) {
        Installing(download.item.Name, [&] { Stage(download, transaction); });
    }
    // Last, so that the new number is never seen before all of its files are.
    Installing("版本資訊更新失敗", [&] { transaction.Add(common::kVersionFileName, NewVersionFile(list_)); });
    Installing("無法置換檔案", [&] { transaction.Commit(); });

    for (const Download& download : downloads_) {
        log_.WriteLog("安裝更新檔案(" + download.item.Name + ")完成");
    }
    log_.WriteLog("更新版本資訊");
    log_.WriteLog("更新版本資訊檔完成");
    log_.WriteLog("安裝最新檔案結束！");
}

bool Installation::RegisterLibraries() {
    bool registered = true;
    for (const Download& download : downloads_) {
        if (download.item.Action.toUpper() != "R") {
            continue;
        }
        log_.WriteLog("註冊：" + download.item.Name);
        try {
            RegisterDll(ProgramFile(download.installedName), true);
            log_.WriteLog("註冊完成");
        } catch (const platform::Error& error) {
            log_.WriteLog("註冊失敗：" + error.Message());
            // The files stay installed, and the remaining libraries still get their turn.
            registered = false;
        }
    }
    return registered;
}

bool Installation::IsNewer(const UpdateItem& item) const {
    // An equal release is not newer. A blank version is no number, so it is compared as text and
    // sorts before an installed 1.0.9.
    return CompareReleases({item.Version.trimmed(), item.VersionDate.trimmed()}, installed_) > 0;
}

bool Installation::IsNeeded(const UpdateItem& item, const QString& installedName) {
    const QString file = ProgramFile(installedName);
    // InstallFiles writes the version file itself from the list, so an item of that name is left
    // out, like a file whose checksum already fits. Even when nothing is left to download,
    // InstallFiles still records the new version.
    if (installedName == common::kVersionFileName || Matches(file, item)) {
        return false;
    }
    if (IsUserFile(installedName) && platform::FileExists(file)) {
        log_.WriteLog("保留使用者的資料或設定，不予覆蓋：" + item.Name);
        return false;
    }
    return true;
}

void Installation::Stage(const Download& download, FileTransaction& transaction) const {
    const QString& name = download.installedName;
    // Checked before the merge, which changes the downloaded file and with it the checksum; the
    // content is therefore read again afterwards.
    QByteArray content = ReadVerified(download.file, download.item);
    if (name == kCodeDatabase && platform::FileExists(ProgramFile(name))) {
        const QByteArray old = platform::ReadFile(ProgramFile(name));
        // The backup, such as DB/QAV_CODES.FDB.1.0.9.bak, is part of the same transaction and so
        // comes only together with the new database.
        transaction.Add(name + '.' + installed_.version + ".bak", old);
        // Read from a copy: opening a database writes to it, and a failed update changes no file.
        const QString copy = FreeDownloadFile("installed.FDB");
        platform::WriteFile(copy, old);
        CarryOverUserLists(copy, download.file);
        content = platform::ReadFile(download.file);
    }
    transaction.Add(name, content);
}

QString Installation::DownloadFile(const UpdateItem& item, const QString& name) {
    log_.WriteLog("開始下載：" + name + "，下載中...");
    QByteArray body;
    try {
        body = downloader_.Get(item.DownloadPath);
    } catch (const platform::HttpError& error) {
        // An address that is refused before anything is sent is a fault of this item, not of the list.
        if (error.Failure() != platform::HttpFailure::BadAddress) {
            throw;
        }
        throw InstallError(name, error.Message());
    }
    // ReadVerified later reads the file written here, so the list's checksum is that of the
    // unpacked content.
    const bool compressed = item.DownloadPath.endsWith(".ztv");
    QString file = FreeDownloadFile(name);
    Installing(name, [&] { platform::WriteFile(file, compressed ? common::DecompressStream(body) : body); });
    if (compressed) {
        log_.WriteLog("下載及解壓縮成功！");
    }
    return file;
}

}  // namespace launch
