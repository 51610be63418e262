#pragma once

#include "database/data_module.h"

// What the engine keeps in QAVDB1_LAST_UPLOAD. The row itself is written by the step that prepares a filing.
// The two writers only trace a failure: by then the server has the filing, and its receipt matters more.
namespace upload {

/// HSN_CD of the business's basic data; empty without any.
QString CountyOf(const QString& ban);

/// The business's row of the work period and its present county.
std::optional<database::SqlRow> FindLastUpload(const QString& ban);

/// Stores the serial number that the server gave the filing.
void SaveUpdSuccessNo(const QString& ban, const QString& dataYM, const QString& serialNo);

/// Sets QRY_SEN, which offers the re-issue while a sent filing lacks its receipt.
void SetAwaitingReceipt(const QString& ban, bool awaiting);

/// The registry's DataYM and UploadPath; without them the work period and its default folder.
QString GetDataYM();
QString GetUploadPath();

}  // namespace upload
