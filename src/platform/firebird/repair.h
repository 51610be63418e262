#pragma once

#include <QString>

#include "platform/firebird/server.h"

namespace platform::firebird {

/// Makes the database at `path`, which no program has open, again from what was committed in it: the
/// engine's backup, which neither collects nor sweeps, is restored into a new file beside it, which takes
/// its place only once it is whole; until then the database stays as it was. A sweep or a collection of a
/// database whose server died in the middle of a write may take rows that no one committed for committed
/// ones, or lose committed ones, so nothing may sweep or collect it first. Shows its progress in the wait
/// window. Throws `SqlError` when it fails, leaving the database as it was.
void RepairDatabase(const ServerLink& link, const QString& path);

}  // namespace platform::firebird
