#pragma once

#include <QString>

// Folders are given without a trailing "/".
namespace platform {

/// The folder of the running program: its home, with DB/, Help/ and the settings files.
QString ProgramFolder();

/// Gives the program another home (tests, the installer); empty goes back to the real one.
void SetProgramFolder(const QString& folder);

/// A file or folder in the program folder.
QString ProgramFile(const QString& name);

/// This user's settings folder, below $XDG_CONFIG_HOME.
QString UserConfigFolder();

/// This user's own temporary folder, created with mode 0700. Throws FileError when somebody else owns it.
QString UserTempFolder();

}  // namespace platform
