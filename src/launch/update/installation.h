#pragma once

#include "launch/update/downloader.h"
#include "launch/update/file_transaction.h"
#include "launch/update/release.h"
#include "launch/update/update_list.h"
#include "launch/update/update_log.h"

namespace launch {

inline constexpr char kUpdaterName[] = "Update";
/// The name under which a new updater runs before it has replaced the old one.
inline constexpr char kNewUpdaterName[] = "UpdateTmp";
inline constexpr char kDownloadFolder[] = "TMP";

/// The installation stopped, and has changed no file. The message is the line for the log.
class InstallError : public platform::Error {
public:
    InstallError(const QString& name, const QString& reason)
        : Error("安裝更新檔案失敗：" + name + "（" + reason + "）") {}
};

/// The steps that bring the program folder to the version of an update list.
/// They throw `InstallError` and whatever `Downloader::Get` throws.
class Installation {
public:
    Installation(common::TaxReplyXml list, Release installed, Downloader& downloader, UpdateLog& log);

    /// True when the list has a newer updater, which then lies ready under `kNewUpdaterName`.
    bool CheckSelfUpdate();

    /// Copies the new updater over the old one, provided that it is a file of the list.
    void ReplaceUpdater();

    void DownloadFiles();

    /// Installs the downloads together with the new version file: all of them, or none.
    void InstallFiles();

    /// Registers the installed libraries that ask for it. False when one of them failed.
    bool RegisterLibraries();

private:
    struct Download {
        UpdateItem item;
        QString installedName;
        QString file;
    };

    bool IsNewer(const UpdateItem& item) const;
    bool IsNeeded(const UpdateItem& item, const QString& installedName);
    void Stage(const Download& download, FileTransaction& transaction) const;
    QString DownloadFile(const UpdateItem& item, const QString& name);

    const common::TaxReplyXml list_;
    const Release installed_;
    Downloader& downloader_;
    UpdateLog& log_;
    QList<Download> downloads_;
};

}  // namespace launch
