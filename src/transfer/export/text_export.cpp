/*
 * Writes database rows to text files, either one file for each business or one file for a whole
 * list of keys. ExportLists catches a failure for each business, so the next one still gets its
 * turn, while ExportBasicData has a single file and gives up on it as a whole. On both paths the
 * question about overwriting comes before ExportFile receives the target, and the rename note is
 * shown after it.
 */
#include "transfer/export/text_export.h"

#include "common/layouts/database_text.h"
#include "database/codes.h"
#include "platform/prompter.h"
#include "transfer/export/export_kinds.h"
#include "transfer/media_files.h"

namespace transfer {
namespace {

struct ListWording {
    QString question;  ///< Stands before the file's name.
    QString failure;
    QString completion;
};

void ShowRenameNote(const TargetFile& target) {
    if (!target.RenameNote().isEmpty()) {
        platform::ShowMessage(target.RenameNote());
    }
}

void ExportList(const ExportKind& kind, const QString& folder, const QString& ban, const QString& question) {
    const QString path = MediaPath(folder, ban, kind.layout);
    // The whole path is the stem, so the time follows the extension: X.BI is kept as X.BI plus
    // fourteen digits.
    TargetFile target = TargetFile::WithStampedBackup(path, path);
    if (target.Exists()) {
        target.AskToOverwrite(question + ban + kind.layout.Extension() + "已存在，是否覆蓋原資料？");
    }
    if (CountRows(kind, RowsOf({ban})) > 0) {
        ExportFile(kind, RowsOf({ban}), target);
    } else {
        // Without this branch, a business that has no rows now would keep its outdated ones under
        // the expected name.
        target.Retire();
    }
    ShowRenameNote(target);
}

void ExportLists(const ExportKind& kind, const QString& folder, const QStringList& bans,
                 const ListWording& wording) {
    bool bIsSuccess = true;
    for (const QString& ban : bans) {
        try {
            ExportList(kind, folder, ban, wording.question);
        } catch (const platform::Error& error) {
            bIsSuccess = false;
            ReportFailure(wording.failure, error);
        }
    }
    // One failed business withholds the completion message for the whole list, even if others were
    // written. An empty list counts as success.
    if (bIsSuccess) {
        platform::ShowMessage(wording.completion);
    }
}

/// `subject` names the data in every message.
void ExportBasicData(const ExportKind& kind, const QString& path, const QStringList& keys,
                     const QString& subject) {
    try {
        // The stem ends before the last "_U", so the backup name has neither that mark nor the
        // extension. In a path without it, left(-1) returns the whole path.
        TargetFile target = TargetFile::WithStampedBackup(path, path.left(path.lastIndexOf("_U")));
        if (target.Exists()) {
            target.AskToOverwrite(subject + "檔案已存在，是否覆蓋原資料？");
        }
        // A key without rows brings up a warning of its own but stops nothing: the export below
        // still receives the full list of keys.
        for (const QString& key : keys) {
            if (CountRows(kind, RowsOf({key})) == 0) {
                platform::MsgWarning(database::GetErrorText("ERR2003"), kErrorCaption);
            }
        }
        ExportFile(kind, RowsOf(keys), target);
        ShowRenameNote(target);
        platform::ShowMessage(subject + "轉出完成.");
    } catch (const platform::Error& error) {
        ReportFailure(subject + "檔案轉出發生不明原因錯誤", error);
    }
}

}  // namespace

void ExportZeroTaxDbText(const QString& folder, const QStringList& bans) {
    ExportLists(kZeroTaxTextExport, folder, bans,
                {.question = "零稅率 DB資料轉出之文字檔",
                 .failure = kZeroTaxExportFailure,
                 .completion = "零稅率 DB 資料轉出完成."});
}

void ExportInvoiceBookText(const QString& folder, const QStringList& bans) {
    ExportLists(kInvoiceBookExport, folder, bans,
                {.question = "營業人購買發票DB資料轉出之文字檔",
                 .failure = "營業人購買發票DB資料轉出文字檔，發生不明原因錯誤",
                 .completion = "營業人購買發票 DB 資料轉出完成."});
}

void WriteApplicantFile(const QString& folder, const QStringList& bans) {
    ExportBasicData(kApplicantExport, platform::JoinPath(folder, common::kApplicantTextFileName), bans,
                    "營業人基本資料");
}

void WriteAgentFile(const QString& folder, const QStringList& agents) {
    ExportBasicData(kAgentExport, platform::JoinPath(folder, common::kAgentTextFileName), agents,
                    "代理人基本資料");
}

}  // namespace transfer
