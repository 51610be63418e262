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

/// This user's folder of the instance locks, the same however a program was started: not taken from TMPDIR,
/// since two copies that had the folder from different temporary folders would not see each other. Created
/// with mode 0700; throws FileError when somebody else owns it.
QString UserLockFolder();

/// A file of `UserLockFolder` named by `kind` and a digest of `scope`, the thing that it guards (which may be
/// a long path of any text: a socket's path holds about 100 bytes).
QString UserLockFile(const QString& kind, const QString& scope);

}  // namespace platform
