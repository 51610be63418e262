#include "annex/upload_run.h"

#include "annex/attach_client.h"
#include "annex/checks.h"
#include "annex/folders.h"
#include "common/folder_files.h"
#include "common/settings_files.h"
#include "platform/files.h"
#include "platform/prompter.h"

namespace annex {
namespace {

bool KeepsWorkCopies() {
    const QString key = "DeleteUploadFile";
    return !common::ReadOwnerPathKey(key).isEmpty() && !common::ReadOwnerPathBool(key);
}

class UploadRun {
public:
    UploadRun(const QString& ban, AnnexDialogs& dialogs, const std::function<void(int)>& onProgress)
        : ban_(ban), client_(ban, dialogs), onProgress_(onProgress) {}

    bool Run() {
        const std::optional<UploadTicket> ticket = client_.QueryBeforeUpload();
        if (!ticket) {
            return false;
        }
        ticket_ = *ticket;
        common::DeleteMatchingFiles(backupFolder_, {});
        backsUp_ = EnsureBackupFolder(backupFolder_);
        return std::ranges::all_of(GetAttachCategories(ban_), [this](const Category& category) {
            return SendCategory({ban_, category});
        });
    }

private:
    bool SendCategory(const Index& index) {
        const SqlRows files = AttachedFiles(index);
        const OutgoingFile indexFile{.fileCd = index.category.code,
                                     .fileName = IndexFileTitle(index),
                                     .fileSubName = "xml",
                                     .content = BuildAttachIndexXml(index, files, ticket_)};
        sentInCategory_ = 0;
        return std::ranges::all_of(files,
                                   [&](const SqlRow& file) { return SendAttached(index.category, file); }) &&
               Send(indexFile);
    }

    bool SendAttached(const Category& category, const SqlRow& file) {
        if (const QString path = file.Text("FILE_PATH_NM"); !platform::FileExists(path)) {
            platform::ShowMessage("上傳中止, 因為找不到檔案:" + path);
            return false;
        }
        const QByteArray content = ReadAttachedFile(category, file);
        if (backsUp_) {
            platform::WriteFile(backupFolder_ + ServerFileName(file), content);
        }
        return Send({.fileCd = category.code,
                     .fileNum1 = file.Text("FILE_SEQ").right(4),
                     .fileNum2 = file.Text("SUB_SEQ").rightJustified(2, '0'),
                     .fileName = file.Text("FILE_NM"),
                     .fileSubName = file.Text("FILE_SUB_NM"),
                     .content = content});
    }

    bool Send(OutgoingFile file) {
        file.fileNo = ++sentInCategory_;
        file.fileTotal = total_;
        if (keepsWorkCopies_) {
            platform::WriteFile(AnnexTmpPath() + file.fileName + '.' + file.fileSubName, file.content);
        }
        if (!client_.Upload(ticket_, file)) {
            return false;
        }
        onProgress_(++accepted_);
        return true;
    }

    const QString ban_;
    AttachClient client_;
    const std::function<void(int)>& onProgress_;
    const QString backupFolder_ = AttachBackupPath() + ban_ + '/';
    const int total_ = UploadSize::Of(ban_).Total();
    const bool keepsWorkCopies_ = KeepsWorkCopies();
    UploadTicket ticket_;
    bool backsUp_ = false;
    int sentInCategory_ = 0;
    int accepted_ = 0;
};

}  // namespace

UploadSize UploadSize::Of(const QString& ban) {
    return {CountBusinessAttachFiles(ban), static_cast<int>(GetAttachCategories(ban).size())};
}

bool UploadAttachments(const QString& ban, AnnexDialogs& dialogs,
                       const std::function<void(int)>& onProgress) {
    if (!UploadRun(ban, dialogs, onProgress).Run()) {
        return false;
    }
    platform::ShowMessage("統編( " + ban + " )傳檔完成，請至[附件上傳結果查詢]取得上傳狀態．");
    MarkUploaded(ban);
    return true;
}

}  // namespace annex
