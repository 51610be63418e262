#pragma once

#include <QString>

namespace launch {

/// Copies into the code database of an update the lists that the user has supplied and the update does not
/// bring: tax offices, banks, their branches, and each month's invoice tracks. A list that the update does
/// bring stands as it is, since it may have withdrawn entries. Throws when either file is no code database.
void CarryOverUserLists(const QString& installedFile, const QString& newFile);

}  // namespace launch
