/*
 * Sends queries as ordinary form posts and files as multipart forms, whose body is put together
 * here. Both ways decode the answer alike and turn an HttpError into a platform::Error with a text
 * for the user. An upload first runs CheckConnectURL with the same options, proxy included, so
 * that a blocked connection shows before the file is sent.
 */
#include "annex/transport.h"

#include <QUuid>

#include "common/log.h"
#include "common/program_registry.h"
#include "platform/encoding.h"
#include "platform/settings.h"
#include "upload/sites.h"

namespace annex {
namespace {

constexpr std::chrono::minutes kCheckTimeout{3};

QString ServerUrl(const QString& service) {
    const QString host = common::ReadQavSetting("ath_upd").trimmed();
    // A blank ath_upd counts as not set, and only then is the setting asked for.
    return "https://" + (host.isEmpty() ? platform::RequiredSetting("Hosts", "Attachment") : host) +
           "/qavatt2/" + service;
}

void CheckConnectURL(platform::HttpOptions options) {
    // The options are a copy, so this timeout holds for the check and not for the upload that
    // follows.
    options.responseTimeout = kCheckTimeout;
    QByteArray answer;
    try {
        answer = platform::HttpClient(options).Get(ServerUrl("ClientVersion.jsp"));
    } catch (const platform::HttpError& error) {
        throw platform::Error(
            "網路連線失敗，請確認您的網路設定，是否設有防火牆且有開啟TCP Port "
            "443或被防毒軟體阻擋，或洽貴單位資訊人員！" +
            error.Message());
    }
    // An answer alone is not enough, since a page from a proxy can also arrive as a success.
    if (!answer.contains("VERSION DATE")) {
        throw platform::Error("連線失敗，請確認網路連線是否正常!");
    }
}

platform::HttpRequest MultipartRequest(const platform::Form& fields, const QString& fileName,
                                       const QByteArray& content) {
    // The boundary must not occur in the content, which is not searched for it, so a random one of
    // 32 hexadecimal digits is used.
    const QByteArray boundary = QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray body;
    // The line break after the bytes belongs to the next boundary, so the file's content arrives
    // unchanged.
    const auto addPart = [&](const QString& disposition, const QByteArray& type, const QByteArray& bytes) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; " + disposition.toUtf8() +
                "\r\nContent-Type: " + type + "\r\n\r\n" + bytes + "\r\n";
    };
    for (const platform::FormField& field : fields) {
        addPart(QString(R"(name="%1")").arg(field.name), "text/plain", field.value.toUtf8());
    }
    addPart(QString(R"(name="uploadFile"; filename="%1")").arg(fileName), "file", content);
    body += "--" + boundary + "--\r\n";
    return {ServerUrl("qavAttachUpload"), body, "multipart/form-data; boundary=" + boundary};
}

}  // namespace

QString AttachQueryUrl() {
    return ServerUrl("qavAttachQuery");
}

QString PostQuery(const platform::Form& fields) {
    try {
        return platform::FromUtf8OrCp950(
            platform::HttpClient(upload::ServerOptions(true)).Post(AttachQueryUrl(), fields));
    } catch (const platform::HttpError& error) {
        common::WriteLog("Request Error:" + error.Message());
        throw platform::Error("資料傳輸失敗，連線失敗，請確認網路連線狀況\r" + error.Message());
    }
}

QString SendFileWithParams(const platform::Form& fields, const QString& fileName, const QByteArray& content) {
    const platform::HttpOptions options = upload::ServerOptions();
    common::WriteLog(options.proxy ? QString("Proxy:%1:%2").arg(options.proxy->host).arg(options.proxy->port)
                                   : "FileUpload Start");
    CheckConnectURL(options);
    try {
        return platform::FromUtf8OrCp950(
            platform::HttpClient(options).Fetch(MultipartRequest(fields, fileName, content)));
    } catch (const platform::HttpError& error) {
        const bool lost = error.Failure() == platform::HttpFailure::ConnectionLost;
        throw platform::Error((lost ? "上傳失敗，連線已中斷，請確認網路連線狀況!" : "上傳失敗!") +
                              error.Message());
    }
}

}  // namespace annex
