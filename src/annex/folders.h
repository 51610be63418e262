#pragma once

#include <QString>

// QavAnnex's folders for the work period, each ending in "/".
namespace annex {

/// Holds, in a folder for each business, copies of the files of its last upload.
QString AttachBackupPath();
QString AttachReceiptPath();
/// Receives what is sent, when DeleteUploadFile is switched off in QAVPath.ini.
QString AnnexTmpPath();

/// Creates the folder; false, after a message, when that cannot be done.
bool EnsureBackupFolder(const QString& folder);

/// Starts the attachment log and creates the folders. False, after a message, when a folder is lacking.
bool PrepareAnnexFolders();

}  // namespace annex
