/*
 * Builds the web addresses of the filing service and its portal from the registry value ssl_ip and
 * the [Hosts] settings, and opens or posts to them. An unset host gives an empty URL instead of an
 * error, and that emptiness travels on until RequireUrl throws or OpenURLByIE shows a message.
 * Pages are opened through TryOpenPage, which lets through only web addresses.
 */
#include "upload/sites.h"

#include <QUrl>

#include "common/program_registry.h"
#include "common/proxy.h"
#include "platform/encoding.h"
#include "platform/process.h"
#include "platform/prompter.h"
#include "platform/settings.h"
#include "upload/messages.h"

namespace upload {
namespace {

constexpr char kCannotOpenText[] = "無法開啟網址：";

QString Host(const QString& key) {
    return platform::Setting("Hosts", key);
}

QString HttpsUrl(const QString& host, const QString& path) {
    return host.isEmpty() ? QString() : "https://" + host + path;
}

}  // namespace

SiteKind GetSiteKind() {
    const QString current = common::ReadQavSetting("ssl_ip");
    const auto names = [&current](const char* key) {
        // Without the test for empty, an unset ssl_ip would equal an empty host entry and pass for
        // a known site.
        return !current.isEmpty() && current.compare(Host(key), Qt::CaseInsensitive) == 0;
    };
    if (names("Filing")) {
        return SiteKind::Production;
    }
    return names("FilingTest") || names("FilingTest2") ? SiteKind::Test : SiteKind::Unknown;
}

QString FilingUrl(const QString& path) {
    const QString host = common::ReadQavSetting("ssl_ip");
    // The configured host stands in when ssl_ip is empty, and is required only then. An ssl_ip
    // that matches no entry is still used as it is, although GetSiteKind calls it unknown.
    return HttpsUrl(host.isEmpty() ? platform::RequiredSetting("Hosts", "Filing") : host, path);
}

QString SiteUrl(const QString& role, const QString& path) {
    const SiteKind site = GetSiteKind();
    // On a test site the role "Portal" reads the entry "PortalTest"; both filing test hosts share
    // that one entry. An unknown site gives no address, so production is not picked by default.
    return site == SiteKind::Unknown ? QString()
                                     : HttpsUrl(Host(site == SiteKind::Test ? role + "Test" : role), path);
}

QString RequireUrl(const QString& url) {
    if (url.isEmpty()) {
        throw UploadError(QString("尚未設定申報主機，或登錄值 ssl_ip 與 %1 的 [Hosts] 不符。")
                              .arg(platform::kSettingsFileName));
    }
    return url;
}

QString PortalUrl(const QString& path) {
    // Reads the plain entry whatever site is in use, unlike SiteUrl with the same role.
    return HttpsUrl(Host("Portal"), path);
}

QString DownloadPageUrl() {
    return SiteUrl("Portal", "/download.html?id=2");
}

platform::HttpOptions ServerOptions(bool brief) {
    platform::HttpOptions options;
    common::ApplyProxySettings(options);
    // Only brief calls get the one-minute limit; others keep the default of HttpOptions.
    if (brief) {
        options.responseTimeout = std::chrono::minutes(1);
    }
    return options;
}

QString PostByWinINet(const QString& url) {
    if (!IsWebAddress(url)) {
        // A malformed address throws, whereas a failed transfer is shown to the user and gives an
        // empty text. Callers must therefore handle both, and cannot tell a failure from an empty
        // reply.
        throw platform::Error("錯誤的 URL 型態，您輸入的 URL 為: \" " + url + " \" !!");
    }
    platform::HttpOptions options = ServerOptions(true);
    options.headers.emplace_back("User-Agent", "HTTPClientLink");
    try {
        return platform::FromUtf8OrCp950(platform::HttpClient(options).Post(url, {}));
    } catch (const platform::HttpError& error) {
        platform::MsgError("資料傳送失敗，請檢查網路連線或設定！\r\n" + error.Message());
        return {};
    }
}

bool TryOpenPage(const QString& url) {
    // The address is checked first, so a URL with another scheme, such as file, never reaches the
    // system's opener.
    const bool opened = IsWebAddress(url) && platform::OpenExternally(QUrl(url));
    Trace((opened ? "開啟瀏覽器：" : kCannotOpenText) + url);
    return opened;
}

void OpenURLByIE(const QString& url) {
    if (!TryOpenPage(url)) {
        platform::MsgError(
            url.isEmpty() ? QString("尚未設定此網頁的主機（%1 [Hosts]）。").arg(platform::kSettingsFileName)
                          : kCannotOpenText + url);
    }
}

void OpenPortal() {
    // The result is ignored: a failure is traced, but the user sees no message.
    TryOpenPage(PortalUrl("/"));
}

void OpenOwnFile(const QString& path) {
    // Local files bypass TryOpenPage, whose address check would refuse them.
    if (!platform::OpenExternally(QUrl::fromLocalFile(path))) {
        throw platform::Error("找不到可開啟此檔案的程式：" + path);
    }
}

bool IsWebAddress(const QString& url) {
    const QUrl address(url);
    // QUrl gives the scheme in lower case, so "HTTPS" passes too. A bare host name without a
    // scheme is parsed as a path, has no host and is refused.
    return address.isValid() && !address.host().isEmpty() &&
           (address.scheme() == "https" || address.scheme() == "http");
}

}  // namespace upload
