#pragma once

#include <QString>

// What the running system says of itself. Every version text begins with the kernel's name and "-", so none
// can be taken for one of the outdated Windows releases that the version check warns of.
namespace platform {

/// "<kernel>-<major>.<minor>.<build>", such as "linux-6.1.0".
QString GetWinVersionText();

/// `GetWinVersionText` followed by "_x64" or "_x86".
QString GetOSVersionShort();

/// "<kernel>-<distribution>.<release>" followed by "_x64" or "_x86".
QString GetOSVersionShort2();

/// `GetOSVersionShort`; `mode` 1 appends "_" and the system's full name, with "_" for every blank.
QString GetOSVersionWmi(int mode);

/// A 32-bit program on a 64-bit system.
bool IsWow64();

/// Whether any network interface but the loopback is up and has an address. It sends nothing.
bool IsInternetConnected();

/// This machine's last IPv4 address that is not a loopback one; empty when it has none.
QString GetLocalIpAddress();

/// Whether a window could be shown: the platform that QT_QPA_PLATFORM names (the first of its list that can
/// run here), or else the X or Wayland display that the environment names, if it is there to connect to.
/// Without one, Qt ends the program as it makes its application object.
bool HasDisplay();

/// The documents folder that all users share.
QString GetCommonDocumentsFolder();

/// The folder, ending in "/", in which the old desktop system kept what all users shared.
QString GetPublicDataPath();

}  // namespace platform
