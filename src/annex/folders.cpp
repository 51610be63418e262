/*
 * Names the backup, receipt and temporary folders and creates them at the start, the first two
 * under a subfolder for the work period.
 */
#include "annex/folders.h"

#include <QDir>

#include "common/log.h"
#include "common/work_period.h"
#include "platform/paths.h"
#include "platform/prompter.h"

namespace annex {

QString AttachBackupPath() {
    return common::gUpLoadPath + "ATHBackUp/" + common::gWorkPeriod + '/';
}

QString AttachReceiptPath() {
    return common::gUpLoadPath + "ATHRpt/" + common::gWorkPeriod + '/';
}

QString AnnexTmpPath() {
    return platform::ProgramFile("TMP") + '/';
}

bool EnsureBackupFolder(const QString& folder) {
    if (QDir().mkpath(folder)) {
        return true;
    }
    platform::MsgError("無法建立附件上傳備份目錄\"" + folder +
                       "\"！ 請確認您的磁碟機運作正常, 或該目錄尚未被設定為唯讀.");
    return false;
}

bool PrepareAnnexFolders() {
    common::RedirectProgramLog(platform::ProgramFile("qav_Ath.log"));
    common::CreateLogFile(common::gLogFileName);
    // A missing temporary folder brings a message but does not change the result; the backup and
    // receipt folders decide it. mkpath also succeeds for a folder that already exists.
    if (!QDir().mkpath(AnnexTmpPath())) {
        platform::ShowMessage("無法建立暫存檔目錄");
    }
    return EnsureBackupFolder(AttachBackupPath()) && EnsureBackupFolder(AttachReceiptPath());
}

}  // namespace annex
