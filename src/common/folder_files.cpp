/*
 * Lists a folder's files, deletes those picked by name and computes a file's CRC-32;
 * `DeleteMatchingFiles` works through a list taken before the first file goes.
 */
#include "common/folder_files.h"

#include <QFileInfo>

#include "common/log.h"
#include "common/text.h"
#include "common/work_period.h"
#include "components/crc32.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/prompter.h"

namespace common {

QStringList ListFolderFiles(const QString& folder) {
    QStringList files;
    for (const QString& name : platform::ListFiles(folder, "*")) {
        files.append(platform::JoinPath(folder, name));
    }
    return files;
}

void DeleteMatchingFiles(const QString& folder, const QString& text) {
    if (!QFileInfo(folder).isDir()) {
        return;
    }
    int deleted = 0;
    for (const QString& file : ListFolderFiles(folder)) {
        const bool matches = IsBlank(text) || QFileInfo(file).fileName().contains(text);
        if (matches && platform::RemoveFile(file)) {
            // The counter rises only after a successful removal, so the log is numbered without
            // gaps and agrees with the total below.
            WriteLog(gUploadLogFileName, QString::number(++deleted) + ".刪除的檔案: " + file);
        }
    }
    WriteLog(gUploadLogFileName, QString("(共 %1 個檔案)").arg(deleted));
}

QString FnGetCRCCode(const QString& file) {
    if (!platform::FileExists(file)) {
        return {};
    }
    // The file can still vanish or be locked after the check above. Errors other than `FileError`
    // pass on to the caller.
    try {
        return components::TCRC32::GetCRC32ByBytes(platform::ReadFile(file));
    } catch (const platform::FileError& error) {
        platform::ShowMessage(error.Message());
        return {};
    }
}

}  // namespace common
