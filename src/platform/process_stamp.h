#pragma once

#include <QString>

namespace platform {

/// Names a process among all that have run on this machine since it started, as its ID alone would not: the
/// system gives an ID again once its process has ended. Empty when no such process runs.
QString ProcessStamp(qint64 processId);

/// The stamp of this process.
QString OwnProcessStamp();

/// Whether the process that `stamp` names still runs.
bool IsProcessRunning(const QString& stamp);

}  // namespace platform
