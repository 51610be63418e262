#pragma once

#include <QStringList>

namespace common {

/// The full names of the folder's files, without hidden ones.
QStringList ListFolderFiles(const QString& folder);

/// Deletes those of them whose name contains `text` (all, when it is blank) and lists what it has deleted in
/// the upload log. A file that cannot be deleted stays, unlisted.
void DeleteMatchingFiles(const QString& folder, const QString& text);

/// The file's CRC-32 text. Empty when the file is missing, or when it cannot be read, which the user is told.
QString FnGetCRCCode(const QString& file);

}  // namespace common
