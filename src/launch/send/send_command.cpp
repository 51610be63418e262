#include "launch/send/send_command.h"

#include <QCoreApplication>
#include <algorithm>

#include "common/identity.h"
#include "common/log.h"
#include "launch/send/file_type.h"
#include "platform/encoding.h"
#include "platform/excerpt.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/prompter.h"
#include "platform/system_info.h"
#include "upload/sites.h"

namespace launch {
namespace {

using upload::CertKind;
using upload::UploadMode;

constexpr char kLogName[] = "Log/qavUpload.log";

bool StartsWithSwitch(const QStringList& arguments, const QString& name) {
    return arguments.value(0).compare(name, Qt::CaseInsensitive) == 0;
}

/// This trace is kept only while somebody has put its file into the shared folder.
void Trace(const QString& text) {
    common::WriteLog(platform::GetPublicDataPath() + kLogName, text);
}

/// The BAN and the certificate kind, as if they had been given on the command line. Throws for a file that
/// is not there.
QStringList ReadBrowserFile(const QStringList& arguments) {
    for (int index = 1; index < arguments.size(); ++index) {
        Trace(QString("ParamStr(%1) ").arg(index + 1) + arguments[index]);
    }
    // A browser that does not quote the path hands it over in pieces.
    const QString path = arguments.mid(1).join(' ');
    Trace("TempPathFile:" + path);
    if (!platform::FileExists(path)) {
        throw platform::Error("找不到瀏覽器傳來的上傳資料檔「" + path + "」，未上傳。");
    }
    const QString text = platform::FromUtf8OrCp950(platform::ReadFile(path));
    const QString line = text.section('\n', 0, 0).section('\r', 0, 0);
    const QString ban = line.left(common::kBanLength);
    const QString kind = line.mid(common::kBanLength, 1);
    Trace("GetMimeBan: BAN=" + ban + "\r\nGetMimeBan: CERT=" + kind);
    return {ban, kind};
}

std::optional<CertKind> ParseKind(const QString& text) {
    for (const CertKind kind :
         {CertKind::Diskette, CertKind::Password, CertKind::BusinessCard, CertKind::CitizenCard}) {
        if (text == QString::number(static_cast<int>(kind))) {
            return kind;
        }
    }
    return std::nullopt;
}

/// A value as a message quotes it: a long one by its head alone.
QString Quoted(const QString& value) {
    constexpr int kShown = 20;
    return "「" + platform::Excerpt(value, kShown) + "」";
}

bool IsCitizenId(const QString& text) {
    constexpr qsizetype kIdLength = 10;
    return text.size() == kIdLength && std::ranges::all_of(text, [](QChar c) {
               return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

/// Throws, saying why, unless the kind is known and the BAN is one of that kind: eight digits, or the
/// ten-character ID of the holder of a citizen card.
CertKind CheckedKind(const QString& ban, const QString& kindText) {
    const std::optional<CertKind> kind = ParseKind(kindText);
    if (!kind) {
        throw platform::Error("憑證種類" + Quoted(kindText) + "不正確，應為 0、1、2 或 3，未上傳。");
    }
    if (*kind == CertKind::CitizenCard ? !IsCitizenId(ban) : !common::IsEightDigits(ban)) {
        throw platform::Error(*kind == CertKind::CitizenCard
                                  ? "身分證號" + Quoted(ban) +
                                        "不正確，應為 10 位大寫英文字母或數字，未上傳。"
                                  : "統一編號" + Quoted(ban) + "不正確，應為 8 位數字，未上傳。");
    }
    return *kind;
}

UploadMode ModeOf(CertKind kind, const QString& thirdArgument) {
    if (kind == CertKind::Diskette || thirdArgument.isEmpty()) {
        return UploadMode::Single;
    }
    return thirdArgument == "L" ? UploadMode::Reissue : UploadMode::Batch;
}

}  // namespace

bool IsRegistration(const QStringList& arguments) {
    return arguments.isEmpty() || StartsWithSwitch(arguments, "/REGSERVER") ||
           StartsWithSwitch(arguments, "/UNREGSERVER");
}

void RunRegistration(const QStringList& arguments) {
    if (StartsWithSwitch(arguments, "/UNREGSERVER")) {
        DelDovrelMIME();
    } else {
        SetDovrelMIME(QCoreApplication::applicationFilePath());
    }
}

std::optional<upload::UploadRequest> GetMimeBan(const QStringList& arguments) {
    const bool fromBrowser = StartsWithSwitch(arguments, "/BROWSER");
    if (fromBrowser) {
        upload::OpenPortal();
    }
    try {
        const QStringList values = fromBrowser ? ReadBrowserFile(arguments) : arguments;
        const QString ban = values.value(0);
        Trace("GetMimeBan: BAN=" + ban + "\r\nCERT=" + values.value(1));
        const CertKind kind = CheckedKind(ban, values.value(1));
        return upload::UploadRequest{.ban = ban, .kind = kind, .mode = ModeOf(kind, values.value(2))};
    } catch (const platform::Error& error) {
        Trace(error.Message());
        platform::MsgError(error.Message());
        return std::nullopt;
    }
}

void StartSendLog() {
    common::CreateLogFile(platform::ProgramFile(kLogName));
}

void WriteSendLog(const QString& step) {
    common::WriteLog(platform::ProgramFile(kLogName), "qavUpload " + step);
}

}  // namespace launch
