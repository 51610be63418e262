/*
 * Fetches one address at a time and waits for it without freezing the window. Prepare has to run
 * before the first Get, since it creates the client. Get spins a local event loop, in which Cancel
 * can arrive and set the flag that Get tests before and after the request.
 */
#include "launch/update/downloader.h"

#include <QEventLoop>
#include <QUrl>

#include "common/exceptions.h"
#include "common/proxy.h"
#include "platform/ini_file.h"
#include "platform/system_info.h"

namespace launch {
namespace {

std::optional<platform::HttpProxy> LoadUpdateProxy() {
    const auto ini = platform::IniFile::Load(platform::GetCommonDocumentsFolder() + "/ivra/wyb/SetProxy.ini");
    const QString host = ini.Read("ProxyDeta", "ProxyIP").trimmed();
    const QString port = ini.Read("ProxyDeta", "ProxyPort").trimmed();
    // A proxy needs both entries; when either is blank, none is passed on.
    if (host.isEmpty() || port.isEmpty()) {
        return std::nullopt;
    }
    return platform::HttpProxy{host, common::ParseProxyPort(port)};
}

}  // namespace

void Downloader::Prepare() {
    cancelled_ = false;
    client_.emplace(platform::HttpOptions{.proxy = LoadUpdateProxy(), .onProgress = onProgress});
}

QByteArray Downloader::Get(const QString& url) {
    ThrowIfCancelled();
    // A CRC finds damage but not forgery: only the server's certificate vouches for what will be run.
    if (QUrl(url).scheme() != "https") {
        throw platform::HttpError(platform::HttpFailure::BadAddress, "不接受未加密的下載位址：" + url);
    }
    platform::HttpResult result;
    QEventLoop waiting;
    // The callback writes to locals of this call, so the request has to be over before Get
    // returns.
    client_->Start({url, std::nullopt}, [&](const platform::HttpResult& finished) {
        result = finished;
        waiting.quit();
    });
    waiting.exec();
    if (client_->IsRunning()) {
        Cancel();  // the loop also ends when the application is told to quit
    }
    // Tested before the error, so that a cancelled request ends as EQavCancel and not as a failed
    // transfer.
    ThrowIfCancelled();
    if (result.error) {
        throw platform::HttpError(*result.error);
    }
    return result.body;
}

void Downloader::Cancel() {
    cancelled_ = true;
    if (client_) {
        client_->Abort();
    }
}

void Downloader::ThrowIfCancelled() const {
    if (cancelled_) {
        throw common::EQavCancel("已取消更新，程式維持原有版本。");
    }
}

}  // namespace launch
