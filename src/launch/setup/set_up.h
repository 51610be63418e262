#pragma once

#include <QString>

// What PrepAid does for a new installation.
namespace launch {

/// Creates the folder for certificate files, Bin, in the installation. Throws when it cannot.
void PrepareFolders();

/// The proxy through which the programs reach the servers, as typed.
struct ProxySettings {
    QString ProxyIP;
    QString ProxyPort;
    QString ProxyUserName;
    QString ProxyPassword;
};

/// The stored values. When address or port is missing, both are those of the desktop's own proxy.
/// A password that does not decode is reported and left empty.
ProxySettings LoadProxySettings();

/// Throws, and stores nothing, when the port is neither empty nor a port number.
void SaveProxySettings(const ProxySettings& settings);

}  // namespace launch
