#pragma once

#include <QString>

// What the updater needs of the operating system to place files.
namespace launch {

/// The folder that a macro of the update list stands for, by its number; empty when this system has none.
/// The programs folder is the one that holds the installation.
QString GetSpecialFolder(int number);

/// Replaces a leading macro such as "CSIDL_PERSONAL" by its folder. An unknown name stays as it is; the macro
/// of a folder that does not exist here makes the whole path empty.
QString ExpandCsidlPath(const QString& path);

/// A failure is shown and gives false.
bool WriteRegistryString(const QString& key, const QString& name, const QString& text);

/// Calls the shared library's DllRegisterServer or DllUnregisterServer. Throws, with the reason, when the
/// library does not load, lacks the function or answers anything but 0.
void RegisterDll(const QString& file, bool doRegister);

/// Deletes the folder's files, hidden ones too, as far as it can. Subfolders stay.
void ClearFolder(const QString& folder);

}  // namespace launch
