#pragma once

#include "database/data_module.h"

// The rows that the code database is shipped with: the files of data/tables.
namespace database {

/// Adds the rows of the files in `folder` that the database lacks, all or none, and changes no other.
/// A faulty file throws an error that names it and the line.
void AddShippedRows(SqlConnection& codes, const QString& folder);

// These work from the copies of the files that are compiled into the programs.

/// Adds the missing kinds of attachment.
void AddAttachmentKinds();

/// Replaces the courts and case words of the auction vouchers by the shipped ones.
void RebuildAuctionCodes();

/// Puts back the special rates and voucher formats whose wording or rate has changed over the years.
void CheckQAVDB1_CODE();

}  // namespace database
