/*
 * Holds the steps that the single and the batch upload share: the gate before a run, the opening
 * of a business, the checks on its filing, and the files made for the receipt and the engine. The
 * callers run them in order, from MayStartUpload through OpenFiling and the checks to
 * CopyReceiptTemplate and BuildRecords. Refusals come back as false or nothing, and the caller
 * decides whether they cost one business or the whole run.
 */
#include "upload/steps/preparation.h"

#include "audit/returns/companion_files.h"
#include "common/audit_marks.h"
#include "common/work_period.h"
#include "components/crc32.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "upload/messages.h"
#include "upload/packages/application_record.h"
#include "upload/packages/package_files.h"
#include "upload/version_check.h"
#include "upload/work_files.h"

namespace upload {
namespace {

/// An old file that stayed would put the figures of an earlier upload on the receipt.
bool RemoveOldFile(const QString& path) {
    if (platform::RemoveFile(path)) {
        return true;
    }
    platform::ShowMessage("上傳時發生錯誤，原因：無法清除舊檔案 (\r" + path +
                          ")．\r請手動刪除後，重新執行上傳，並確認申報書收執聯內容是否正確．");
    return false;
}

}  // namespace

// One server reply serves both checks. A version that is out of date ends the start, whereas the
// period check only informs: its outcome is not used, and the user's answer to the notice decides.
bool MayStartUpload(const QString& notice, bool isBatch) {
    const VersionReply server = CheckVersionWaiting();
    if (!RequireCurrentVersion(server)) {
        return false;
    }
    CheckUploadPeriod(server, isBatch);
    return platform::MsgOkCancel(notice);
}

// Only ever sets the flag. The loops clear it when they start and read it at points of their own,
// so work under way is not cut off here.
void StopCheck() {
    if (platform::MsgYesNo("是否要中斷作業?")) {
        platform::gStopFlag = true;
    }
}

QString AuditingText(const QString& ban) {
    return "媒體檔[" + ban + "]審核中...";
}

std::optional<audit::Filing> OpenFiling(const QString& folder, const QString& ban) {
    // Done before the business is even looked up; if the old file cannot be removed, the business
    // is not opened.
    if (!RemoveOldFile(WorkFile(ban, ".PAID"))) {
        return std::nullopt;
    }
    const std::optional<database::TBanRec> business = database::LoadBanRec(ban);
    if (!business) {
        platform::ShowMessage("統編：" + ban +
                              "\r營業人基本資料檔找不到此營業人資料,請先設定好基本資料再行上傳");
        return std::nullopt;
    }
    return audit::Filing(folder, *business);
}

bool IsWrongFrequency(const audit::Filing& filing) {
    // A period ending in 03 gives 3 % 2 = 1 and is wrong for a business whose APPY_MK is "1"; one
    // ending in 04 gives 0 and passes.
    return common::gWorkPeriod.right(2).toInt() % 2 == 1 && filing.Business().APPY_MK == "1";
}

bool CheckZeroRateUnchanged(const audit::Filing& filing) {
    if (audit::CheckZtxHasModify(filing) || !audit::CheckNeedT02(filing)) {
        return true;
    }
    platform::ShowMessage("零稅率申報資料被異動，請重新審核；");
    return false;
}

bool CopyReceiptTemplate(const audit::Filing& filing) {
    const QString copy = WorkFile(filing.Ban(), ".UTET");
    if (!RemoveOldFile(copy)) {
        return false;
    }
    // A failed copy becomes a message and false, so callers need no handler for FileError.
    try {
        platform::CopyFile(filing.Path(audit::kDeclarationFile), copy);
        return true;
    } catch (const platform::FileError& error) {
        platform::MsgError(error.Message());
        return false;
    }
}

std::optional<components::Record> BuildRecords(const audit::Filing& filing) {
    std::optional<components::Record> application = CreateApplyRecA(filing);
    // Without an application record neither the payment record nor the checksum is made. The
    // checksum comes last and covers the .PKT_U file as it stands then.
    if (application) {
        CreateATBANKPAY(filing.Business());
        common::SaveUploadCRC(filing.Ban(),
                              components::TCRC32::CalcFileByName(WorkFile(filing.Ban(), ".PKT_U")),
                              common::UploadPackage::Small);
    }
    return application;
}

void ShowRefusal(const QString& ban) {
    platform::ShowMessage("統編[" + ban + "]" + GetErrCodeDesc("ERR2209"));
}

}  // namespace upload
