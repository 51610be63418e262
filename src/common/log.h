#pragma once

#include <QString>

// Logs are text files in the ANSI code page with CR LF.

namespace common {

/// Starts the log afresh with its header line. A log that cannot be started is simply not kept.
void CreateLogFile(const QString& fileName);

/// Appends a time-stamped line, but only to a log that exists. Throws when that cannot be written.
void WriteLog(const QString& fileName, const QString& text);

/// Appends to the program log, `gLogFileName`.
void WriteLog(const QString& text);

}  // namespace common
