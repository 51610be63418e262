#pragma once

#include <QString>

// What the desktop reads from the user's data folder ($XDG_DATA_HOME, by default ~/.local/share): the entries
// of its application menu and the file types that start a program.
namespace platform {

/// A file below the user's data folder, such as "applications/qav-desk.desktop".
QString UserDataFile(const QString& name);

/// Writes a file below the user's data folder, with its folders.
void WriteUserDataFile(const QString& name, const QString& text);

/// A path as one argument of an entry's Exec line.
QString ExecArgument(QString path);

}  // namespace platform
