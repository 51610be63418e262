/*
 * Does the work that the upload flows share, keeping one filer's credentials and HTTP client from
 * request to request. Authenticate comes first, because Password and Seal rely on the password or
 * the diskette that it dealt with. A request is built from form fields plus a seal, which Seal
 * passes through the filer's .En64 file, and goes out through Post, which gives back plain text
 * for the reply parsers. CheckAnswered has to approve a reply before ExplainRefusal turns its code
 * into messages and an outcome.
 */
#include "upload/protocol/exchange.h"

#include "common/media_lines.h"
#include "common/program_registry.h"
#include "common/settings_files.h"
#include "common/text.h"
#include "common/version_file.h"
#include "common/work_period.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/progress.h"
#include "platform/system_info.h"
#include "upload/certificates/diskette_check.h"
#include "upload/last_upload.h"
#include "upload/messages.h"
#include "upload/sites.h"
#include "upload/work_files.h"

namespace upload {
namespace {

constexpr char kNoReplyHelpText[] =
    "       \r\n『伺服器無回傳值』，請先調整IE軟體之網路安全設定後再試試看，設定流程如下：\r\n       \r\n"
    "關閉QAV申報軟體→開啟IE網頁 → 上方工具 → 網際網路選項 → 進階 → 安全性中\r\n"
    "可看到SSL2.0、SSL3.0、TLS1.0, TLS1.1的項目，請僅保留TLS1.0, TLS1.1勾選，將SSL3.0勾選去除\r\n"
    "（目前大多數案例）或SSL2.0勾選去除→按套用再確定→關閉IE網頁→開啟QAV申報軟體→\r\n"
    "全部審核作業重新執行再上傳。";

/// A citizen's certificate may carry no more of the ID number than its last four digits.
constexpr int kCitizenIdTailStart = 6;
constexpr int kCitizenIdTailLength = 4;

// A dump only serves diagnosis, so a file error is traced and swallowed, and the upload goes on.
void WriteDump(const QString& name, const QStringList& lines) {
    const QString path = common::gTempPath + name;
    Trace("WriteUploadText:" + path);
    try {
        platform::WriteFile(path, lines.join("\r\n").toUtf8());
    } catch (const platform::FileError& error) {
        Trace(error.Message());
    }
}

// The password is masked by its field name. An empty one stays visible as "passwd=", which tells
// it apart from a hidden one.
QStringList FormLines(const platform::Form& form) {
    QStringList lines;
    for (const platform::FormField& field : form) {
        const bool secret = field.name == "passwd" && !field.value.isEmpty();
        lines << field.name + '=' + (secret ? "***" : field.value);
    }
    return lines;
}

}  // namespace

Exchange::Exchange(UploadRequest request, UploadDialogs& dialogs, CardClient& card)
    : request_(std::move(request)),
      dialogs_(dialogs),
      card_(card),
      debug_(common::ReadQavSetting("DebugMode") == "1"),
      http_(ServerOptions()) {}

bool Exchange::Authenticate() {
    if (request_.kind == CertKind::Diskette) {
        // The check is given diskette_ itself, the object that SealWithDiskette later seals with,
        // so it has to pass before Seal is called.
        DisketteCheck check(diskette_, debug_ ? QString() : request_.ban);
        return dialogs_.CheckDiskette(check, "請插入->" + request_.ban + "憑證磁片");
    }
    if (request_.kind != CertKind::Password) {
        return CardMatches();
    }
    // The user is asked only when the request brought no password. Nothing here tests it; a wrong
    // one shows up in the server's reply, for example as code -744.
    if (!request_.password) {
        request_.password = dialogs_.AskPassword(request_.ban);
    }
    return request_.password.has_value();
}

bool Exchange::CardMatches() {
    const QString holder = card_.GetCompanyCardHolderId();
    if (holder.isEmpty()) {
        return false;
    }
    // A citizen's card may yield only characters 6 to 9 of the ID, counted from 0: for A123456789
    // the holder "6789" matches. Any other card has to give the whole ban.
    const bool matches =
        holder == request_.ban || (request_.kind == CertKind::CitizenCard &&
                                   holder == request_.ban.mid(kCitizenIdTailStart, kCitizenIdTailLength));
    if (!matches) {
        platform::ShowMessage("憑證資料與申報資料統一編號不符，請確認插入正確的憑證！");
    }
    return matches;
}

// The enum's numeric values are part of the protocol, so renumbering CertKind changes what the
// server is told.
QString Exchange::CertType() const {
    return QString::number(static_cast<int>(request_.kind));
}

// Gives an empty text for a card or a diskette even if the request carries a password, so callers
// can add the field without asking for the kind.
QString Exchange::Password() const {
    return request_.kind == CertKind::Password ? request_.password.value_or(QString()) : QString();
}

// A single upload sends "0" even with the setting on; the setting still changes what its diskette
// check is given.
QString Exchange::DebugMode() const {
    return debug_ && request_.mode != UploadMode::Single ? "1" : "0";
}

platform::Form Exchange::SystemFields() {
    return {{"ostp", platform::GetOSVersionShort().remove(',')},
            {"ostp2", platform::GetOSVersionShort2().remove(',')}};
}

// Each kind of certificate leaves its result in sealFile, which is then read back and joined with
// CRLF, so the field has the same line ends whichever branch wrote it.
QString Exchange::Seal(const QString& owner, const QString& package, const QString& prefix,
                       const QString& postfix) {
    // Every request of a filer uses this one name, so what an earlier one left must never be sent.
    const QString sealFile = WorkFile(owner, ".En64");
    if (!platform::RemoveFile(sealFile)) {
        throw UploadError("無法清除舊檔案：" + sealFile);
    }
    if (request_.kind == CertKind::Password) {
        platform::WriteFile(sealFile, platform::ReadFile(package).toBase64());
    } else if (request_.kind == CertKind::Diskette) {
        // Latin-1 cannot hold every character, so the field texts put around the Base64 must stay
        // within it.
        platform::WriteFile(sealFile, (prefix + SealWithDiskette(package) + postfix).toLatin1());
    } else if (const QString reason = card_.SignFileWithCard({}, package, sealFile); !reason.isEmpty()) {
        // An empty reason means that the card client has signed; any other text becomes the error
        // the user sees.
        throw UploadError(reason);
    }
    return common::LoadUtf8Lines(sealFile).join("\r\n") + "\r\n";
}

QString Exchange::SealWithDiskette(const QString& package) {
    diskette_.Content = platform::ReadFile(package);
    diskette_.SenderReceiveCert = platform::ReadFile(platform::ProgramFile("server.cer"));
    if (!diskette_.SealData()) {
        // The number goes to the trace because the exception carries only the text made from it.
        Trace("Upload: GCAControl.ErrorNo=" + QString::number(diskette_.ErrorNo));
        throw UploadError(TGCACtrl::GetErrorMessage(diskette_.ErrorNo));
    }
    return diskette_.sealed.toBase64();
}

QString Exchange::Post(const QString& url, const platform::Form& form, const QString& dumpName) {
    const bool dumps = !dumpName.isEmpty() && common::ReadOwnerPathBool("WriteUploadText");
    const QStringList lines = dumps ? FormLines(form) : QStringList();
    // Only the dumps use this query form; the request itself is a POST. The re-issue address
    // already ends in "?" and gets no second one.
    const QString asQuery = url + (url.endsWith('?') ? "" : "?") + lines.join('&');
    // A single upload's request is written before it is sent, so these two files are there even
    // when the POST throws.
    if (dumps && request_.mode == UploadMode::Single) {
        WriteDump(dumpName + "_get.txt", {asQuery});
        WriteDump(dumpName + "_post_data.txt", lines);
    }

    Trace("Upload: Post URL=" + url);
    const platform::Progress wait("申報資料上傳中，請勿關閉申報系統。");
    QString reply = platform::FromUtf8OrCp950(http_.Post(url, form));
    Trace("Http Post End");

    if (dumps) {
        WriteDump(dumpName + ".txt", {asQuery, reply});
    }
    return reply;
}

platform::Form Exchange::LargePackageForm(const QString& serial, const QString& batchSerial) const {
    if (request_.kind == CertKind::Diskette) {
        return {};  // Its fields travel inside the seal.
    }
    // Both forms carry bhseq and bhsnd: a batch sends its serial with "1", a single upload an
    // empty serial with "0".
    if (request_.mode == UploadMode::Batch) {
        return {{"ban", request_.ban},      {"seq_no", serial},           {"certtp", CertType()},
                {"bhban", request_.ban},    {"bhseq", batchSerial},       {"bhsnd", "1"},
                {"debugMode", DebugMode()}, {"version", common::gVersion}};
    }
    return {{"seq_no", serial},
            {"certtp", CertType()},
            {"bhseq", ""},
            {"bhsnd", "0"},
            {"debugMode", DebugMode()},
            {"ban", request_.ban},
            {"version", common::gVersion}};
}

UploadReply Exchange::SendLargePackage(const QString& ban, const QString& serial,
                                       const QString& batchSerial) {
    const QString archive = WorkFile(ban, ".arc");
    ZipPackage(WorkFile(ban, ".PZF"), archive);
    platform::Form form = LargePackageForm(serial, batchSerial);
    // A diskette's form has no other field, so the serial and the kind of certificate follow the
    // Base64 inside the seal.
    form.append({"seal", Seal(ban, archive, "seal=", "&seq_no=" + serial + "&certtp=" + CertType())});

    // From here until a receipt or a refusal, the server may hold a filing that we know nothing of.
    SetAwaitingReceipt(ban, true);
    const QString dumpName = request_.mode == UploadMode::Single ? ban + "_second" : QString();
    UploadReply reply = ParseUploadReply(Post(FilingUrl("/qav2/qavsecondupload"), form, dumpName));
    TraceReply("大包資料上傳回傳資料部份 --> ", reply);
    // A reply without a code counts as accepted here, because the server may have recorded the
    // filing: the mark stays, as it does when Post throws. A code such as 100 is a definite
    // refusal and clears it.
    if (reply.Code().value_or(result::kAccepted) != result::kAccepted) {
        SetAwaitingReceipt(ban, false);
    }
    return reply;
}

// After a true result callers may dereference Code() without another test, as CheckUpload does.
bool Exchange::CheckAnswered(const ReplyHead& reply) const {
    if (!reply.Code()) {
        dialogs_.ShowErrorWithHelp("伺服器無回傳值! (請按[Help]參考說明)", kNoReplyHelpText);
    }
    return reply.Code().has_value();
}

// The order of the tests matters. Code 100 with an address is handled first; without one it falls
// to the branch for positive codes, which opens the portal. What is left is negative and is
// explained from the server's text or the fixed table.
UploadOutcome Exchange::ExplainRefusal(const UploadReply& reply) const {
    const int code = reply.Code().value_or(result::kAccepted);
    if (code == result::kPaymentIncomplete && !reply.url.isEmpty()) {
        // The message stands in for the payment page when the caller does not want it opened or it
        // fails to open.
        if (!request_.opensPaymentPage || !TryOpenPage(reply.url)) {
            platform::ShowMessage(
                "經查核已繳稅額小於應納稅額，繳稅作業尚未完成，\r若已繳足稅款，請稍後再行申報。\r"
                "或洽財金資訊公司，詢問相關繳稅事宜\r");
        }
        return UploadOutcome::PaymentIncomplete;
    }
    if (code > 0) {
        ShowUpLoadError(code, code == result::kOutOfSeason ? kOutOfSeasonText : "申報上傳未完成。");
        OpenPortal();
        return UploadOutcome::Failed;
    }
    // A single upload shows what the server said first; content errors are then explained code by code.
    const bool showsServerText = request_.mode == UploadMode::Single && !common::IsBlank(reply.result_data);
    if (showsServerText) {
        platform::ShowMessage(reply.result_data);
    }
    if (code == result::kContentErrors) {
        ShowUpLoadError(code, reply.result_data);
        ShowErrCodes(reply.result_data);
    } else if (!showsServerText) {
        ShowUpLoadError(code, common::IsBlank(reply.result_data) ? GetResultIdText(code) : reply.result_data);
    }
    return UploadOutcome::Failed;
}

void Exchange::ReportFiled(const QString& ban) const {
    if (request_.onFiled) {
        request_.onFiled(ban);
    }
}

void TraceReply(const QString& heading, const UploadReply& reply) {
    for (const QString& line : {heading, "ResultId : " + reply.result_id, "ResultData : " + reply.result_data,
                                "DateTime : " + reply.date_time, "URL : " + reply.url,
                                "CheckCode : " + reply.checkcode, "DueDay : " + reply.dueday}) {
        Trace(line);
    }
}

}  // namespace upload
