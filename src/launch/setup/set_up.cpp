/*
 * Creates the installation's folder and loads and saves the proxy settings. Address, port and user
 * name live in the registry under QavRegistry, while the password goes through the common proxy
 * functions. Loading falls back to the desktop's proxy; saving checks the port before it touches
 * anything.
 */
#include "launch/setup/set_up.h"

#include "common/proxy.h"
#include "platform/files.h"
#include "platform/http_client.h"
#include "platform/paths.h"
#include "platform/prompter.h"
#include "platform/registry.h"

namespace launch {
namespace {

QString StoredPassword() {
    try {
        return common::ReadProxyPassword();
    } catch (const platform::Error&) {
        // The failure ends here, so that the other settings still load and the user can type the
        // password anew.
        platform::ShowMessage("無法取得密碼");
        return {};
    }
}

}  // namespace

void PrepareFolders() {
    platform::MakeFolder(platform::ProgramFile("Bin"));
}

ProxySettings LoadProxySettings() {
    const platform::RegistryKey key = platform::QavRegistry();
    ProxySettings settings{key.Read("proxy_ip"), key.Read("proxy_port"), key.Read("proxy_userName"),
                           StoredPassword()};
    if (settings.ProxyIP.isEmpty() || settings.ProxyPort.isEmpty()) {
        // Any outside address will do: nothing is sent to it.
        const QString desktopProxy = platform::GetProxyInfo("http://host.invalid/");
        // Splits at the last colon: "proxy:8080" gives "proxy" and "8080". User name and password
        // stay the stored ones.
        settings.ProxyIP = desktopProxy.section(':', 0, -2);
        settings.ProxyPort = desktopProxy.section(':', -1);
    }
    return settings;
}

void SaveProxySettings(const ProxySettings& settings) {
    if (!settings.ProxyPort.isEmpty()) {
        // Called just for its exception, before the first write, so a bad port leaves the old
        // settings intact. An empty port is allowed and makes the next load use the desktop's
        // proxy.
        common::ParseProxyPort(settings.ProxyPort);
    }
    const platform::RegistryLock whole;  // a proxy is stored whole or not at all
    const platform::RegistryKey key = platform::QavRegistry();
    key.Write("proxy_ip", settings.ProxyIP);
    key.Write("proxy_port", settings.ProxyPort);
    key.Write("proxy_userName", settings.ProxyUserName);
    common::StoreProxyPassword(settings.ProxyPassword);
}

}  // namespace launch
