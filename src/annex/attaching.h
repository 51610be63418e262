#pragma once

#include "annex/store.h"

// Attaching the user's files to an index row.
namespace annex {

inline constexpr int64_t kMegabyte = 1024 * 1024;
inline constexpr int64_t kMaxFileSize = 5 * kMegabyte;
/// For all files of a business. Whoever files on a medium may exceed it.
inline constexpr int64_t kMaxTotalSize = 45 * kMegabyte;
/// A file's position in its row has two digits in its name on the server.
inline constexpr int kMaxFilesPerRow = 99;

/// Set once the user has chosen to exceed `kMaxTotalSize`; the question is not asked again in this run.
inline bool gOverLimitAccepted = false;

/// False, after a message that lists them, when some of the files are too large.
bool CheckFileSizes(const QStringList& paths);

/// Replaces the files of the row, all or nothing. False, after a message or question, when a limit stops it.
/// Throws for a file that cannot be read or stored.
bool AttachFiles(const Index& index, const QString& fileSeq, const QStringList& paths);

}  // namespace annex
