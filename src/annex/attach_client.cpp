/*
 * Queries the attachment server and sends it files, turning failed exchanges into a log entry and
 * a message. Both public queries run through Query, which asks for the certificate kind and
 * credentials, seals the request, stores the raw answer and parses it. Query leaves the sealer and
 * password in the object, and Upload reuses them, so a query must have got that far before the
 * first upload. QueryBeforeUpload yields the ticket whose serial goes out with each file.
 */
#include "annex/attach_client.h"

#include "annex/attach_cipher.h"
#include "annex/transport.h"
#include "common/log.h"
#include "common/version_file.h"
#include "common/work_period.h"
#include "common/zlib_file.h"
#include "components/crc32.h"
#include "components/text_file.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/progress.h"
#include "platform/system_info.h"

namespace annex {

using common::TaxReplyXml;
using common::WriteLog;
using components::TextEncoding;
using platform::ShowMessage;

/// How the two queries differ.
struct AttachClient::QueryKind {
    // Query's callers fill these members by position, so their order matters.
    const char* logLabel;
    const char* answerFile;  ///< The answer is kept for the help desk.
    TextEncoding answerEncoding;
    const char* adviceWithoutFiling;
};

namespace {

/// The item of an upload's answer that holds the name under which the file was stored.
constexpr qsizetype kStoredNameItem = 2;

/// Throws, with the text to show, for an answer that is no reply. A gateway's error page gives its title.
TaxReplyXml ReadReply(const QString& answer) {
    // Tested before parsing, since an error page is not the expected XML. A page without a title
    // falls through to the parser.
    if (answer.contains("<html>")) {
        const QString title = answer.section("<title>", 1).section("</title>", 0, 0).trimmed();
        if (!title.isEmpty()) {
            throw platform::Error(title);
        }
    }
    if (answer.trimmed().isEmpty()) {
        throw platform::Error("資料傳輸失敗，連線失敗，請確認網路連線狀況");
    }
    TaxReplyXml reply = common::BindTaxReplyXml(answer);
    WriteLog("附件檔案上傳回傳代碼:" + reply.Code);
    WriteLog("附件檔案上傳回傳時間:" + reply.Date);
    WriteLog("附件檔案上傳回傳訊息:" + reply.Msg);
    if (!reply.IsAccepted()) {
        // A refusal is shown in the server's own words, or with its code if it sent none.
        throw platform::Error(reply.Msg.isEmpty() ? "主機拒絕受理，回傳代碼:" + reply.Code : reply.Msg);
    }
    return reply;
}

void ReportFailure(const platform::Error& error) {
    WriteLog("<附件檔案上傳失敗>:" + error.Message());
    ShowMessage(error.Message());
}

/// Empty when the server's summary allows an upload.
QString ObstacleIn(const TQryQAV000& summary) {
    // Comes first because the counts and flags below mean nothing without a summary.
    if (summary.BAN.isEmpty()) {
        return "主機回覆的內容不完整，附件尚未上傳。";
    }
    // With 3 uploads made and 3 allowed, the next is refused. Text that is no number counts as 0,
    // so two missing counts also refuse.
    if (summary.todayUpTimes.toInt() >= summary.allowDayTimes.toInt()) {
        return "已超過每日上傳最大次數 ( " + summary.allowDayTimes + "次)";
    }
    // Only an explicit N blocks here and below; an empty or other value lets the upload go on.
    if (summary.isSameSeqNo == "N") {
        return "申報成功序號與DB查詢之序號不一致";
    }
    // If both files differ, the message names T02.
    if (summary.isSameT02CRC == "N" || summary.isSameT08CRC == "N") {
        return QString("申報上傳的檔案(BAN.%1)與附件資料的來源檔不一致")
            .arg(summary.isSameT02CRC == "N" ? "T02" : "T08");
    }
    return {};
}

AttachQueryList ListOf(const TaxReplyXml& reply, const QString& ban) {
    const QString encoded = reply.DataByName("list").value_or("");
    // A missing or blank list is not decoded but gives a default-constructed result.
    return encoded.trimmed().isEmpty() ? AttachQueryList() : DecodeQueryList(encoded, ban);
}

}  // namespace

std::optional<AttachQueryList> AttachClient::QueryAttachResult() {
    const auto reply = Query(
        {"執行查詢URL:", "QueryResult.XML", TextEncoding::Cp950, "請確認是否執行過營業稅程式申報上傳作業．"});
    if (!reply) {
        // Query has already shown the reason, or the user cancelled, so nothing is reported here.
        return std::nullopt;
    }
    AttachQueryList list = ListOf(*reply, ban_);
    ShowMessage(reply->Msg);
    return list;
}

std::optional<UploadTicket> AttachClient::QueryBeforeUpload() {
    const auto reply = Query({"執行上傳前之查詢URL:", "UpldResult.XML", TextEncoding::Utf8,
                              "請確認是否執行過申營業稅程式報上傳作業．"});
    if (!reply) {
        return std::nullopt;
    }
    const QString obstacle = ObstacleIn(ListOf(*reply, ban_).summary);
    const UploadTicket ticket{reply->DataByName("updserial").value_or("").trimmed(), reply->Date};
    // Leave to upload takes both: no obstacle in the summary and a serial from the server. A reply
    // that is accepted but lacks the serial yields no ticket.
    if (obstacle.isEmpty() && !ticket.serial.isEmpty()) {
        return ticket;
    }
    ShowMessage(obstacle.isEmpty() ? reply->Msg + "\r主機未提供上傳序號，附件尚未上傳。" : obstacle);
    return std::nullopt;
}

bool AttachClient::Upload(const UploadTicket& ticket, const OutgoingFile& file) {
    // Compressed first, then enciphered with the BAN as password; the result is what is sent.
    const QByteArray packed = AttachCipher::Encrypt(common::CompressStream(file.content), ban_);
    // The value() call throws std::bad_optional_access if no query has set up the sealer. Unlike a
    // query's seal, this one also covers the two file names, so each file needs a seal of its own.
    const auto seal =
        sealer_.value().Seal(SealFacts::OfLastFiling(ban_).Text({file.fileName, file.fileSubName}));
    if (!seal) {
        return false;
    }
    platform::Form fields = UploadFields(ticket, file, packed.size());
    fields.append({"seal", *seal});
    try {
        const TaxReplyXml reply = ReadReply(SendFileWithParams(fields, file.fileName + ".enp", packed));
        WriteLog("附件檔案上傳回傳檔案名稱:" + reply.DataList.value(kStoredNameItem).Text);
        WriteLog("< 上傳成功>:" + reply.Msg);
        return true;
    } catch (const platform::Error& error) {
        ReportFailure(error);
        return false;
    }
}

bool AttachClient::HasFilingFor(const QueryKind& kind) const {
    // Every category that is not a statement needs a CRC recorded from an earlier filing; a single
    // one without it stops the query. Statements are not checked.
    const bool unfiled = std::ranges::any_of(GetAttachCategories(ban_), [this](const Category& category) {
        return !category.IsStatement() && GetLastUploadCrc({ban_, category}).isEmpty();
    });
    if (unfiled) {
        ShowMessage("本電腦無統一編號[" + ban_ +
                    "]的\"零稅率非經海關\"或\"固定資產退稅清單\"之申報上傳資料，\r" +
                    kind.adviceWithoutFiling);
    }
    return !unfiled;
}

bool AttachClient::AskCredentials() {
    // Drops the password of an earlier query, so that with a card the passwd field goes out empty.
    password_.clear();
    if (sealer_->Kind() != upload::CertKind::Password) {
        // With a card there is nothing to type, but it must yield a holder id.
        return !sealer_->Card().GetCompanyCardHolderId().isEmpty();
    }
    const std::optional<QString> password = dialogs_.AskPassword(ban_);
    password_ = password.value_or("");
    // Only cancelling counts as failure; a password left empty is passed on.
    return password.has_value();
}

/// The server spells the field of the operating system differently in its two services.
platform::Form AttachClient::CommonFields(const QString& systemField) const {
    return {{"ban", ban_},
            {"certtp", QString::number(static_cast<int>(sealer_->Kind()))},
            {"passwd", password_},
            {"version", common::gVersion},
            {"versionDate", common::gVersionDate},
            {systemField, platform::GetWinVersionText()},
            {"clientIp", platform::GetLocalIpAddress()},
            {"yearMon", common::gWorkPeriod}};
}

std::optional<TaxReplyXml> AttachClient::Query(const QueryKind& kind) {
    const QString url = AttachQueryUrl();
    const std::optional<upload::CertKind> certKind = dialogs_.AskCertKind();
    // The local check comes before the credentials, so a user without a filing is not asked for a
    // password or card.
    if (!certKind || !HasFilingFor(kind)) {
        return std::nullopt;
    }
    // Replaces the sealer of any earlier query. It stays after this call, even if the query fails,
    // and serves the uploads that follow.
    sealer_.emplace(*certKind, dialogs_);
    // The seal is made only once the credentials are there; cancelling either step ends the query.
    const auto seal = AskCredentials() ? sealer_->Seal(SealFacts::OfLastFiling(ban_).Text()) : std::nullopt;
    if (!seal) {
        return std::nullopt;
    }
    WriteLog(kind.logLabel + url);
    try {
        // Lives inside the try block, so it is destroyed before the handler shows a failure.
        const platform::Progress waiting("查詢中，請稍候...");
        const QString answer =
            PostQuery(CommonFields("ostp") + platform::Form{{"isNew", "Y"}, {"seal", *seal}});
        // Stored before it is parsed, so that a refusal or an error page is kept as well. Each
        // query of the same kind writes to the same file.
        platform::WriteFile(platform::ProgramFile(kind.answerFile),
                            components::EncodeTextLines({answer}, kind.answerEncoding, true));
        return ReadReply(answer);
    } catch (const platform::Error& error) {
        ReportFailure(error);
        return std::nullopt;
    }
}

platform::Form AttachClient::UploadFields(const UploadTicket& ticket, const OutgoingFile& file,
                                          qsizetype packedSize) const {
    // The fileSize and crc fields describe the original content, while compressSize is the length
    // after compressing and enciphering, which is what is actually sent.
    return CommonFields("osTp") + platform::Form{{"updSerial", ticket.serial},
                                                 {"fileCd", file.fileCd},
                                                 {"fileNum1", file.fileNum1},
                                                 {"fileNum2", file.fileNum2},
                                                 {"fileNo", QString::number(file.fileNo)},
                                                 {"fileTotal", QString::number(file.fileTotal)},
                                                 {"status", "I"},
                                                 {"fileName", file.fileName},
                                                 {"fileSubName", file.fileSubName},
                                                 {"fileSize", QString::number(file.content.size())},
                                                 {"compressSize", QString::number(packedSize)},
                                                 {"crc", components::TCRC32::GetCRC32ByBytes(file.content)}};
}

}  // namespace annex
