#pragma once

#include "common/layouts/upload.h"
#include "components/record.h"

// The files of an upload in the user's temporary folder, each named by a BAN and an ending.
namespace upload {

QString WorkFile(const QString& ban, const QString& ending);

/// Replaces a work file by these lines, as UTF-8 with CR LF.
void WriteWorkFile(const QString& ban, const QString& ending, const QStringList& lines);

/// The first line of <BAN>.PKT_U. Throws when there is none.
components::Record LoadApplyRec(const QString& ban);

/// PAY_MODE of <BAN>.PAY; empty without that file.
QString GetPayMode(const QString& ban);

/// Whether the file still has the checksum that was saved for the small package of `ban`.
bool IsSamePack(const QString& ban, const QString& crcFileName);

/// Makes `archive` hold just the file `source`. On failure it leaves no archive and throws an `UploadError`.
void ZipPackage(const QString& source, const QString& archive);

}  // namespace upload
