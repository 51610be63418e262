#include "launch/send/send_command.h"

#include <QCoreApplication>

#include "common/identity.h"
#include "common/log.h"
#include "launch/send/file_type.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/paths.h"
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

/// The BAN and the certificate kind, as if they had been given on the command line.
QStringList ReadBrowserFile(const QStringList& arguments) {
    for (int index = 1; index < arguments.size(); ++index) {
        Trace(QString("ParamStr(%1) ").arg(index + 1) + arguments[index]);
    }
    // A browser that does not quote the path hands it over in pieces.
    const QString path = arguments.mid(1).join(' ');
    Trace("TempPathFile:" + path);
    const QString text =
        platform::FileExists(path) ? platform::FromUtf8OrCp950(platform::ReadFile(path)) : "";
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
    const QStringList values = fromBrowser ? ReadBrowserFile(arguments) : arguments;
    const QString ban = values.value(0);
    Trace("GetMimeBan: BAN=" + ban + "\r\nCERT=" + values.value(1));
    const std::optional<CertKind> kind = ParseKind(values.value(1));
    if (ban.isEmpty() || !kind) {
        return std::nullopt;
    }
    return upload::UploadRequest{.ban = ban, .kind = *kind, .mode = ModeOf(*kind, values.value(2))};
}

void StartSendLog() {
    common::CreateLogFile(platform::ProgramFile(kLogName));
}

void WriteSendLog(const QString& step) {
    common::WriteLog(platform::ProgramFile(kLogName), "qavUpload " + step);
}

}  // namespace launch
