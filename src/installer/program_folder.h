#pragma once

#include <QString>

namespace installer {

/// Gives `folder` everything but the programs, from the source tree's `dataFolder`: the three databases, the
/// settings files, the version file, the help and the notices. `folder` becomes this process's program
/// folder.
///
/// Run again, it upgrades the databases and adds the code rows that they lack. It replaces the version file,
/// the help and the notices, which belong to the programs, and never a database, a row or a setting.
void InstallProgramFolder(const QString& dataFolder, const QString& folder);

}  // namespace installer
