#include "common/proxy.h"

#include "common/base64_files.h"
#include "common/exceptions.h"
#include "common/log.h"
#include "common/program_registry.h"
#include "platform/prompter.h"

namespace common {
namespace {

/// Base64 hides nothing; what protects the password is that only its user can read the registry.
QString ProxyPassword() {
    const QString stored = ReadQavSetting("proxy_password");
    try {
        return DecodeTextBase64(stored);
    } catch (const platform::Error&) {
        platform::ShowMessage("無法取得Proxy Server密碼");
        return {};
    }
}

}  // namespace

int ParseProxyPort(const QString& text) {
    bool isPort = false;
    const int port = text.toUShort(&isPort);
    if (!isPort) {
        throw EConvertError(QString("Proxy 連接埠「%1」不是有效的號碼").arg(text));
    }
    return port;
}

void ApplyProxySettings(platform::HttpOptions& options) {
    const QString host = ReadQavSetting("proxy_ip");
    const QString portText = ReadQavSetting("proxy_port");
    const QString password = ProxyPassword();
    if (host.isEmpty() || portText.isEmpty()) {
        return;
    }
    const int port = ParseProxyPort(portText);
    options.proxy = {
        .host = host, .port = port, .user = ReadQavSetting("proxy_userName"), .password = password};
    WriteLog("設定Proxy Host:" + host + "  Port:" + portText);
}

}  // namespace common
