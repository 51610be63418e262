/*
 * Files one business's declaration in three requests. The info query comes first and lets the user
 * stop before an earlier filing is replaced; the small package then earns a serial number, under
 * which the large package is sent. Each reply is checked for a code before its values are used.
 * Conclude accepts the last one only if the package inside it confirms the ban, and then writes
 * the print files, informs the caller and tells the user.
 */
#include "common/text.h"
#include "common/version_file.h"
#include "common/work_period.h"
#include "platform/prompter.h"
#include "upload/last_upload.h"
#include "upload/messages.h"
#include "upload/protocol/flows.h"
#include "upload/receipts/receipt_writer.h"
#include "upload/sites.h"
#include "upload/work_files.h"

namespace upload {
namespace {

/// Asks the server whether the period has been filed before, and the user whether to file it again.
bool CheckUpload(Exchange& exchange) {
    const QString& ban = exchange.Request().ban;
    Trace("CheckUpload Ban:" + ban);
    const QString text =
        exchange.Post(RequireUrl(SiteUrl("Filing", "/qav2/qavInfoQuery")),
                      {{"ban", ban}, {"yearMon", common::gWorkPeriod}, {"hsnCd", CountyOf(ban)}});
    Trace("Response:" + text);
    const InfoQueryReply reply = ParseInfoQueryReply(text);
    if (!exchange.CheckAnswered(reply)) {
        return false;
    }
    const int code = *reply.Code();
    // The server's own words take precedence for a negative code; without them the general message
    // below is shown.
    if (code < 0 && !common::IsBlank(reply.result_data)) {
        throw UploadError(reply.result_data);
    }
    const std::optional<int64_t> earlierFilings = common::TryToInt(reply.result_cnt);
    if (code != result::kAccepted || !earlierFilings) {
        ShowUpLoadError(code, "無法查詢本期的申報紀錄。");
        return false;
    }
    // A count of 0 goes on without a question. With a count of 2 the user is told the date and
    // number of the last filing and has to agree to replace it.
    return *earlierFilings <= 0 ||
           platform::MsgYesNoDestructive(
               QString("已於%1完成第%2次申報，本次申報內容會覆蓋前次申報內容，是否確定上傳？")
                   .arg(reply.last_flgdate, reply.result_cnt));
}

UploadReply SendSmallPackage(Exchange& exchange) {
    const QString& ban = exchange.Request().ban;
    const QString archive = WorkFile(ban, ".zip");
    ZipPackage(WorkFile(ban, ".CSV"), archive);

    platform::Form form{{"ban", ban},
                        {"certtp", exchange.CertType()},
                        {"debugMode", exchange.DebugMode()},
                        {"version", common::gVersion}};
    // A diskette's password and ban fields travel in nestedFields instead, and the system fields
    // are left out.
    if (exchange.Request().kind != CertKind::Diskette) {
        form << platform::FormField{"passwd", exchange.Password()} << Exchange::SystemFields();
    }
    // Ends in "seal=" so that the diskette's Base64 becomes the value of that nested field. Seal
    // ignores this text for the other kinds.
    const QString nestedFields = "ban=" + ban + "&certtp=" + exchange.CertType() + "&passwd=&seal=";
    form.append({"seal", exchange.Seal(ban, archive, nestedFields)});

    UploadReply reply =
        ParseUploadReply(exchange.Post(FilingUrl("/qav2/qavfirstupload"), form, ban + "_first"));
    TraceReply("小包資料回傳資料部份 --> ", reply);
    return reply;
}

/// Writes the files of a recorded filing; gives the reason when it could not.
QString TryWritePrintFiles(const Filing& filing, const UploadReply& reply, const ReplyLine& line) {
    // Turns an UploadError into a text, so that Conclude can still report the accepted filing
    // before it raises the failure.
    try {
        WritePrintFiles(filing, reply, line);
        return {};
    } catch (const UploadError& error) {
        return error.Message();
    }
}

UploadOutcome Conclude(const Exchange& exchange, const Filing& filing, const UploadReply& reply) {
    const ReplyLine line = ReadReplyPackage(filing.ban, reply);
    if (!line.Confirms(filing.ban)) {
        Trace(WithRunTime("統編資料【" + line.ban + "】異常！"));
        throw UploadError("申報失敗，請重新申報");
    }
    // The files come before the message, which may stand open for any length of time.
    const QString failure = TryWritePrintFiles(filing, reply, line);
    // The caller is told even when the print files failed, because the server has accepted the
    // filing by now.
    exchange.ReportFiled(filing.ban);
    platform::ShowMessage(
        "感謝您使用營業稅Lumivane系統。\r申報成功，煩請列印並保留收執聯。\r"
        "若您有尚未繳納的稅款，請於繳款期限內赴金融機構繳納。");
    if (filing.asksForInstalments && !reply.udrPage.isEmpty()) {
        exchange.Dialogs().ShowInstalmentNotice(reply.udrPage, reply.udrData);
    }
    // Raised only after the success message, so the user knows that the filing stands and only its
    // files are lacking.
    if (!failure.isEmpty()) {
        throw UploadError(failure);
    }
    if (!reply.url.isEmpty()) {
        OpenPortal();
    }
    return UploadOutcome::Succeeded;
}

}  // namespace

UploadOutcome Upload(Exchange& exchange) {
    const QString& ban = exchange.Request().ban;
    // Loaded before the first request, so a filing that cannot be read stops the upload before the
    // server hears of it.
    const Filing filing = LoadPreparedFiling(ban);
    if (!CheckUpload(exchange)) {
        return UploadOutcome::Failed;
    }

    const UploadReply first = SendSmallPackage(exchange);
    if (!exchange.CheckAnswered(first)) {
        return UploadOutcome::Failed;
    }
    if (first.Code() != result::kAccepted) {
        return exchange.ExplainRefusal(first);
    }
    // The small package's result_data is the serial number that the large package has to carry;
    // without it there is nothing to go on with.
    const QString& serial = first.result_data;
    if (serial.isEmpty()) {
        throw UploadError("無法接收回傳檔案");
    }
    // Stored before the large package leaves, so the number is on record even if that request
    // fails.
    SaveUpdSuccessNo(ban, GetDataYM(), serial);

    const UploadReply second = exchange.SendLargePackage(ban, serial);
    if (!exchange.CheckAnswered(second)) {
        return UploadOutcome::Failed;
    }
    // Thrown here because ExplainRefusal would also open the portal for this code.
    if (second.Code() == result::kOutOfSeason) {
        throw UploadError(kOutOfSeasonText);
    }
    return second.Code() == result::kAccepted ? Conclude(exchange, filing, second)
                                              : exchange.ExplainRefusal(second);
}

}  // namespace upload
