/*
 * Asks the server again for the receipt of an earlier upload. FindReissuable loads the record of
 * that upload, and Obstacle compares it with the files in the folder and with the business's
 * present data. If nothing stands in the way, the record is copied into a request file and the
 * engine runs in its reissue mode. The order of the checks decides which message the user sees,
 * because the first one that fails ends the search.
 */
#include "audit/returns/filing.h"
#include "common/identity.h"
#include "common/layouts/upload.h"
#include "common/work_period.h"
#include "components/file_parsing.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "upload/engine.h"
#include "upload/last_upload.h"
#include "upload/messages.h"
#include "upload/packages/application_record.h"
#include "upload/steps/steps.h"
#include "upload/work_files.h"

namespace upload {
namespace {

using database::SqlRow;

/// Why the receipt of `sent` cannot be fetched with these files; empty when it can.
QString Obstacle(const audit::Filing& filing, const SqlRow& sent) {
    // Compares the file's present checksum with the one stored at the upload. The stored text is
    // trimmed, as padding would make equal values differ.
    const auto isAsSent = [&](const char* ending, const char* crcColumn) {
        return MediaFileCrc(filing.Path(ending)) == common::Trim(sent.Text(crcColumn));
    };
    if (sent.Text("QRY_SEN") == "0") {
        return "無申報失敗紀錄，無須補發。";
    }
    // A merged branch may lack this file, but it still has to pass the checksum comparison below.
    if (!filing.Has(audit::kInvoiceFile) && !filing.IsMergedBranch()) {
        return "無進銷項資料檔，請重新確認位置。";
    }
    // Both presence checks come before the checksums, so that a missing file is reported as
    // missing and not as altered.
    if (!filing.Has(audit::kDeclarationFile)) {
        return "無申報書資料檔，請重新確認位置。";
    }
    if (!isAsSent(audit::kInvoiceFile, "TXT_CRC")) {
        return "進銷項資料檔已被異動，請重新執行「進銷項資料審核」。";
    }
    if (!isAsSent(audit::kDeclarationFile, "TET_CRC")) {
        return "申報書資料檔已被異動，請重新執行「申報書資料審核」。";
    }
    const QString county = sent.Text("HSN_CD");
    if (county != filing.Business().HSN_CD) {
        return "縣市代碼資料錯誤，請檢查後重新再申請補發。";
    }
    // The county equals the business's own by now; these three codes are refused even though both
    // sides agree.
    if (common::IsInStrArray(county, {u"L", u"R", u"S"})) {
        return "申報資料中有不存在的縣市代號，請匯入資料後，再行匯出申報資料檔，即可解決此問題。";
    }
    // Reached with a record of another period when the query found none for the current one.
    if (sent.Text("DATA_YYMM_X5") != common::gWorkPeriod) {
        return "申報年期月資料錯誤，請檢查後重新再申請補發。";
    }
    return {};
}

/// The business's last upload when its receipt may be fetched; else nothing, after a message.
std::optional<SqlRow> FindReissuable(const QString& ban, const QString& folder) {
    const std::optional<database::TBanRec> business = database::LoadBanRec(ban);
    if (!business) {
        // An empty number fails the lookup too, so the two cases are told apart only here, by
        // their message.
        platform::ShowMessage(ban.isEmpty() ? "\"統一編號\"不可空白！" : "輸入的\"統一編號\"查無基本資料！");
        return std::nullopt;
    }
    if (!common::CheckBan(ban)) {
        platform::MsgWarning(ban + '\r' + GetErrCodeDesc("ERR2102"));
        return std::nullopt;
    }
    // A record of the current work period sorts as 0 and comes first; any other sorts as 1 and is
    // taken only when there is none.
    std::optional<SqlRow> sent = database::dmQAV().dbQavWin.First(
        "SELECT * FROM QAVDB1_LAST_UPLOAD WHERE BAN = ? ORDER BY IIF(DATA_YYMM_X5 = ?, 0, 1)",
        {ban, common::gWorkPeriod});
    const QString obstacle =
        sent ? Obstacle(audit::Filing(folder, *business), *sent) : "無申報紀錄，無法補發。";
    if (!obstacle.isEmpty()) {
        platform::ShowMessage(obstacle);
        return std::nullopt;
    }
    return sent;
}

/// Written by the record writer, as every record file that the server reads: UTF-8 after a byte-order mark.
void WriteReissueRequest(const SqlRow& sent) {
    const QString path = WorkFile(sent.Text("BAN"), ".RGD");
    // An old request must not survive. Failing to remove it throws, which ends the step instead of
    // returning false.
    if (!platform::RemoveFile(path)) {
        throw UploadError("無法清除舊檔案：" + path);
    }
    components::TFileParsing request(common::kReissueRequestLayout, {.CloseAndSave = true});
    request.Open(path);
    request.Append();
    // Fields are filled by name, so a field added to the layout needs a column of the same name in
    // the record.
    for (const components::TParsingFieldDef& field : common::kReissueRequestLayout.FieldDefs()) {
        request.Fields().Set(field, sent.Text(field.FieldName));
    }
    request.Post();
    // The file has to be complete before RunReissue hands over to the engine.
    request.Close();
}

}  // namespace

bool RunReissue(const StepContext& context, const QString& ban, const QString& folder) {
    const std::optional<SqlRow> sent = FindReissuable(ban, folder);
    if (!sent) {
        return false;
    }
    const WorkFileSweep sweep(ban);
    WriteReissueRequest(*sent);
    SaveUploadPath(folder);
    const std::optional<CertKind> kind = context.dialogs.AskCertType(false);
    // The request was written before this question, so a cancel has to remove it. The path matches
    // the one in WriteReissueRequest because the record was selected by this very BAN.
    if (!kind) {
        // Nothing was asked of the server: the request has nothing to be kept for.
        platform::RemoveFile(WorkFile(ban, ".RGD"));
        return false;
    }
    TDMQAVWD240(context.engineDialogs).RunQAV240({.ban = ban, .kind = *kind, .mode = UploadMode::Reissue});
    // True says that the engine was run, not that a receipt arrived; the outcome of the run is not
    // looked at here.
    return true;
}

}  // namespace upload
