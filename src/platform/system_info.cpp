#include "platform/system_info.h"

#include <QFileInfo>
#include <QNetworkInterface>
#include <QStandardPaths>
#include <QSysInfo>
#include <QVersionNumber>
#include <algorithm>

#include <xcb/xcb.h>

#include "platform/files.h"

namespace platform {
namespace {

bool Is64BitSystem() {
    return QSysInfo::currentCpuArchitecture().contains("64");
}

QString ArchitectureSuffix() {
    return Is64BitSystem() ? "_x64" : "_x86";
}

/// The addresses of the interfaces that are up, without those that reach no other network.
QList<QHostAddress> OutwardAddresses() {
    QList<QHostAddress> addresses = QNetworkInterface::allAddresses();
    addresses.removeIf(
        [](const QHostAddress& address) { return address.isLoopback() || address.isLinkLocal(); });
    return addresses;
}

/// Whether the X server that DISPLAY names takes a connection. A DISPLAY left over from a closed session or
/// an ended remote login names none, and Qt would abort on it as on no DISPLAY at all.
bool XServerAnswers() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        return false;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

/// Whether the socket of the Wayland display that WAYLAND_DISPLAY names is there: a name, in the runtime
/// folder, or a full path.
bool WaylandSocketExists() {
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (name.isEmpty()) {
        return false;
    }
    const QString path =
        name.startsWith('/') ? name : JoinPath(qEnvironmentVariable("XDG_RUNTIME_DIR"), name);
    return QFileInfo::exists(path);
}

/// Whether Qt's platform `name` finds what it needs: X and Wayland a display, the others nothing. Only the
/// display that it needs is looked for, so that "offscreen" connects to no X server.
bool CanRunPlatform(const QString& name) {
    if (name == "xcb") {
        return XServerAnswers();
    }
    if (name.startsWith("wayland")) {
        return WaylandSocketExists();
    }
    return true;
}

}  // namespace

QString GetWinVersionText() {
    return QSysInfo::kernelType() + '-' + QVersionNumber::fromString(QSysInfo::kernelVersion()).toString();
}

QString GetOSVersionShort() {
    return GetWinVersionText() + ArchitectureSuffix();
}

QString GetOSVersionShort2() {
    return QSysInfo::kernelType() + '-' + QSysInfo::productType() + '.' + QSysInfo::productVersion() +
           ArchitectureSuffix();
}

QString GetOSVersionWmi(int mode) {
    const QString fullName = QSysInfo::prettyProductName().replace(' ', '_');
    return mode == 1 ? GetOSVersionShort() + '_' + fullName : GetOSVersionShort();
}

bool IsWow64() {
    return Is64BitSystem() && QSysInfo::WordSize == 32;
}

bool IsInternetConnected() {
    return !OutwardAddresses().isEmpty();
}

QString GetLocalIpAddress() {
    QString last;
    for (const QHostAddress& address : OutwardAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol) {
            last = address.toString();
        }
    }
    return last;
}

bool HasDisplay() {
    const QString chosen = qEnvironmentVariable("QT_QPA_PLATFORM");
    // Such as "wayland;xcb", tried in turn; "offscreen" and the like need no display. Unset, Qt takes X or
    // Wayland, whichever is there.
    const QStringList platforms =
        chosen.isEmpty() ? QStringList{"xcb", "wayland"} : chosen.split(';', Qt::SkipEmptyParts);
    return std::ranges::any_of(platforms, [](const QString& platform) {
        return CanRunPlatform(platform.section(':', 0, 0).trimmed());
    });
}

QString GetCommonDocumentsFolder() {
    const QString shared = qEnvironmentVariable(
        "ALLUSERSPROFILE", QStandardPaths::writableLocation(QStandardPaths::PublicShareLocation));
    return JoinPath(shared, "Documents");
}

QString GetPublicDataPath() {
    return JoinPath(GetCommonDocumentsFolder(), "ivra/qav/");
}

}  // namespace platform
