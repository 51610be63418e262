#pragma once

#include <QString>

namespace basicdata {

/// Moves all rows of `oldBan` in the period database to `newBan` and gives them that business's registration
/// number and county; with the same BAN twice, it only does the latter. All or nothing. Shows its progress
/// and its outcome, and is true when it succeeded.
bool ProcData(const QString& oldBan, const QString& newBan);

}  // namespace basicdata
