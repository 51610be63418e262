#pragma once

#include "components/record.h"
#include "database/data_module.h"

// What is remembered of the last upload: one row of QAVDB1_LAST_UPLOAD for each business and period.
namespace upload {

/// HSN_CD of the business's basic data; empty without any.
QString CountyOf(const QString& ban);

/// The business's row of the work period and its present county.
std::optional<database::SqlRow> FindLastUpload(const QString& ban);

/// Stores the county, counts and checksums of what is about to be sent. A row that awaits a receipt goes on
/// doing so.
void SaveLastUpload(const components::Record& application);

/// Whether any filing awaits its receipt: only then do the main windows offer the re-issue.
bool HasReissuableUpload();

// The engine's two writers only trace a failure: by then the server has the filing, and its receipt matters
// more.

/// Stores the serial number that the server gave the filing.
void SaveUpdSuccessNo(const QString& ban, const QString& dataYM, const QString& serialNo);

/// Sets QRY_SEN, which offers the re-issue while a sent filing lacks its receipt.
void SetAwaitingReceipt(const QString& ban, bool awaiting);

/// The registry's DataYM and UploadPath; without them the work period and its default folder.
QString GetDataYM();
QString GetUploadPath();
void SaveUploadPath(const QString& folder);

}  // namespace upload
