/*
 * Replaces the files attached to one index row after testing them against the limits on count,
 * file size and total. AttachFiles runs these tests first, turns the paths into database rows
 * through FileRow, and opens its transaction last, so a limit or an unusable path leaves the
 * stored rows alone. gOverLimitAccepted carries the user's consent to a large total from one call
 * to the next.
 */
#include "annex/attaching.h"

#include <QFileInfo>

#include "common/amounts.h"
#include "common/text.h"
#include "common/work_period.h"
#include "components/crc32.h"
#include "platform/files.h"
#include "platform/prompter.h"

namespace annex {
namespace {

constexpr int kExtensionLength = 3;
constexpr int kMaxPathLength = 240;

// Reads the whole content, so size and CRC describe the same bytes; ReadAttachedFile compares that
// CRC again before an upload. FILE_NM ends in the last four digits of the row's number and a
// two-digit position: T02000012 at position 3 ends in 001203.
SqlRow FileRow(const Index& index, const QString& fileSeq, int position, const QString& path) {
    const QString extension = QFileInfo(path).suffix();
    if (extension.size() != kExtensionLength || !common::IsAlphaNumeric(extension)) {
        throw platform::Error("附件檔案的副檔名須為3個英數字(如pdf)：" + path);
    }
    if (path.size() > kMaxPathLength) {
        throw platform::Error(
            QString("附件檔案的路徑與檔名不可超過%1個字：%2").arg(kMaxPathLength).arg(path));
    }
    const QByteArray content = platform::ReadFile(path);
    return {{"BAN", index.ban},
            {"FILE_SEQ", fileSeq},
            {"SUB_SEQ", QString::number(position)},
            {"FILE_CD", index.category.code},
            {"FILE_TP", index.category.fileType},
            {"FILE_NM", common::gWorkPeriod + index.ban + index.category.code + fileSeq.right(4) +
                            QString::number(position).rightJustified(2, '0')},
            {"FILE_SUB_NM", extension},
            {"FILE_PATH_NM", path},
            {"FILE_SIZE", content.size()},
            {"FILE_CRC", components::TCRC32::GetCRC32ByBytes(content)}};
}

bool ConfirmTotalSize(int64_t total) {
    if (total <= kMaxTotalSize || gOverLimitAccepted) {
        return true;
    }
    // A No leaves the flag false, so the question comes back at the next attempt.
    gOverLimitAccepted =
        platform::MsgYesNo(QString("提醒您，設定的附件檔案超過申報上傳總限定值(%1MB)\r"
                                   "如果您採媒體申報，請按[Yes] 本訊息在離開程式前將不再出現．\r"
                                   "若按[No] 則停止存檔，重新設定檔案．")
                               .arg(kMaxTotalSize / kMegabyte));
    return gOverLimitAccepted;
}

/// A name holds only four digits of the row's number, so rows 1 and 10001 would overwrite each other's files.
void RequireUnusedName(const SqlRow& file) {
    if (PeriodDb().Find("QAVDB_ATH_FILE", file.Select({"BAN", "FILE_NM"}))) {
        throw platform::Error("上傳後之檔名與其他細項重複，無法設定：" + ServerFileName(file));
    }
}

}  // namespace

bool CheckFileSizes(const QStringList& paths) {
    QString tooLarge;
    for (const QString& path : paths) {
        if (const int64_t size = QFileInfo(path).size(); size > kMaxFileSize) {
            tooLarge += "檔案:" + path + '(' + common::FormatAmount(size) + " 位元組)\r\n";
        }
    }
    if (!tooLarge.isEmpty()) {
        platform::ShowMessage(QString("提醒您，下列設定的附件檔案單檔超過申報上傳(%1MB)\r%2\r請重新設定檔案")
                                  .arg(kMaxFileSize / kMegabyte)
                                  .arg(tooLarge));
    }
    return tooLarge.isEmpty();
}

bool AttachFiles(const Index& index, const QString& fileSeq, const QStringList& paths) {
    if (paths.size() > kMaxFilesPerRow) {
        platform::ShowMessage("提醒您，選擇檔案數須小於100個。\r\n請重新設定檔案");
        return false;
    }
    if (!CheckFileSizes(paths)) {
        return false;
    }
    SqlRows files;
    for (const QString& path : paths) {
        // The size is taken before the push, so positions start at 0 and 99 files end at 98, which
        // still fits two digits.
        files.push_back(FileRow(index, fileSeq, static_cast<int>(files.size()), path));
    }
    const int64_t replaced = TotalSize(AttachedFiles(index, fileSeq));
    // The row's present files are about to go and must not count: with 44 MB stored, 10 MB of it
    // in this row, 8 MB of new files make 42 MB.
    if (!ConfirmTotalSize(SumAttachFileSize(index.ban) - replaced + TotalSize(files))) {
        return false;
    }

    platform::SqlTransaction transaction(PeriodDb());
    // Has to precede the name test, or the row's own old files would be found as duplicates.
    DeleteAttachedFiles(index, fileSeq);
    for (const SqlRow& file : files) {
        RequireUnusedName(file);
        PeriodDb().Insert("QAVDB_ATH_FILE", file);
    }
    transaction.Commit();
    return true;
}

}  // namespace annex
