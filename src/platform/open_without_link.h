#pragma once

#include <QString>

namespace platform {

/// Opens one of the system's own lock or work files with the `open(2)` flags `flags` (new files 0600), never
/// through a symbolic link: a link put where such a file stands, to a file of the user's or to nowhere, would
/// otherwise have that file written or made. Throws FileError, naming the file, where a link stands there.
/// Otherwise as `open(2)`, with no descriptor inherited by the programs started: -1 and errno on failure.
int OpenWithoutLink(const QString& path, int flags);

}  // namespace platform
