#include "common/proxy.h"

#include "common/base64_files.h"
#include "common/exceptions.h"
#include "common/log.h"
#include "common/program_registry.h"
#include "components/user_secret.h"
#include "platform/excerpt.h"
#include "platform/prompter.h"
#include "platform/registry.h"

namespace common {
namespace {

constexpr char kPasswordValue[] = "proxy_password";

QString ProxyPassword() {
    try {
        return ReadProxyPassword();
    } catch (const platform::Error&) {
        platform::ShowMessage("無法取得Proxy Server密碼");
        return {};
    }
}

}  // namespace

QString ReadProxyPassword() {
    const QString stored = ReadQavSetting(kPasswordValue);
    if (stored.isEmpty() || components::IsProtectedForUser(stored)) {
        return stored.isEmpty() ? QString() : components::UnprotectForUser(stored);
    }
    // Base64 hides nothing: once read, the password of an earlier set-up is kept protected.
    const QString password = DecodeTextBase64(stored);
    try {
        StoreProxyPassword(password);
    } catch (const platform::Error& error) {
        WriteLog("Proxy Server密碼無法改存為受保護的形式：" + error.Message());  // it can still be used
    }
    return password;
}

void StoreProxyPassword(const QString& password) {
    platform::QavRegistry().Write(kPasswordValue,
                                  password.isEmpty() ? QString() : components::ProtectForUser(password));
}

int ParseProxyPort(const QString& text) {
    bool isPort = false;
    const int port = text.toUShort(&isPort);
    if (!isPort) {
        throw EConvertError(QString("Proxy 連接埠「%1」不是有效的號碼").arg(platform::Excerpt(text)));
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
