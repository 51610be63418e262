/*
 * Obtains the receipt of an earlier filing again and rewrites its print files. The local record of
 * the last upload comes first: its checksum decides whether the declaration on disk is still the
 * one that was sent. Only then is the server asked, and its reply has to confirm the same ban
 * before any print file is written from it.
 */
#include "common/text.h"
#include "common/version_file.h"
#include "components/crc32.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "upload/last_upload.h"
#include "upload/messages.h"
#include "upload/protocol/flows.h"
#include "upload/receipts/receipt_writer.h"
#include "upload/sites.h"
#include "upload/work_files.h"

namespace upload {
namespace {

/// The upload's copy of the declaration may be gone by now, or stem from another period's upload.
void RestoreDeclarationCopy(const QString& ban, const QString& sentCrc) {
    const QString copy = WorkFile(ban, ".UTET");
    // A file counts as the sent one only if its CRC equals the recorded one; the recorded text is
    // trimmed so that padding cannot spoil the comparison.
    const auto isSent = [&sentCrc](const QString& path) {
        return platform::FileExists(path) &&
               components::TCRC32::CalcFileByName(path) == common::Trim(sentCrc);
    };
    if (isSent(copy)) {
        return;
    }
    const QString original = platform::JoinPath(GetUploadPath(), ban + ".TET_U");
    // Neither file matches at this point, so the message depends on whether the original was
    // changed or is absent. Going on would pair the receipt with figures that were never filed.
    if (!isSent(original)) {
        throw UploadError(platform::FileExists(original)
                              ? "申報書資料檔已被異動，請重新執行「申報書資料審核」。"
                              : "無申報書資料檔，請重新確認位置。");
    }
    platform::CopyFile(original, copy);
}

UploadReply AskForReceipt(Exchange& exchange) {
    const QString& ban = exchange.Request().ban;
    platform::Form form{{"ban", ban},
                        {"certtp", exchange.CertType()},
                        {"debugMode", exchange.DebugMode()},
                        {"version", common::gVersion}};
    form << Exchange::SystemFields();
    form.append({"seal", exchange.Seal(ban, WorkFile(ban, ".RGD"))});
    // This field is sent for every kind of certificate and is empty unless the filer uses a
    // password.
    form.append({"passwd", exchange.Password()});
    UploadReply reply =
        ParseUploadReply(exchange.Post(FilingUrl("/qav2/qavregetchkcode?"), form, ban + "_last"));
    TraceReply("補發資料回傳資料部份 --> ", reply);
    return reply;
}

}  // namespace

UploadOutcome LastUpload(Exchange& exchange) {
    const QString& ban = exchange.Request().ban;
    const std::optional<database::SqlRow> lastUpload = FindLastUpload(ban);
    if (!lastUpload) {
        throw UploadError("無申報紀錄，無法補發。");
    }
    // This may throw, and it stands before the request so that a changed declaration costs no
    // exchange with the server.
    RestoreDeclarationCopy(ban, lastUpload->Text("TET_CRC"));
    Filing filing = LoadEarlierFiling(ban, *lastUpload);

    const UploadReply reply = AskForReceipt(exchange);
    if (!exchange.CheckAnswered(reply)) {
        return UploadOutcome::Failed;
    }
    if (reply.Code() != result::kAccepted) {
        return exchange.ExplainRefusal(reply);
    }
    const ReplyLine line = ReadReplyPackage(ban, reply);
    if (!line.Confirms(ban)) {
        Trace(WithRunTime("統編資料【" + line.ban + "】異常！"));
        throw UploadError("補發失敗，請重新進行補發。");
    }

    // The server's figures replace those loaded from the local record, and its one amount serves
    // as both the tax paid and the amount on the slip.
    filing.tradeDate = line.correctionDate;
    filing.paidTax = line.amount;
    filing.slipAmount = line.amount;
    filing.payMode = line.payMode;
    // A failure here throws before the success message, so the user is not told of a receipt that
    // could not be written.
    WritePrintFiles(filing, reply, line);
    platform::ShowMessage(
        "感謝您使用營業稅Lumivane系統。\r補發收執聯成功，煩請列印並保留收執聯。\r"
        "若您有尚未繳納的稅款，請於繳款期限內赴金融機構繳納。");
    if (!reply.url.isEmpty()) {
        OpenPortal();
    }
    return UploadOutcome::Succeeded;
}

}  // namespace upload
