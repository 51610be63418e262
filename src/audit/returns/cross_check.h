#pragma once

#include "audit/returns/filing.h"
#include "audit/returns/return_reports.h"

namespace audit {

/// The last audit before an upload. Audits the declaration again, makes sure that every companion file is
/// there when needed and unchanged since its own audit, and compares the declaration with the statistics.
///
/// Gives the paths of the files that make up the filing, in the order of the upload package; among them is
/// the payment record in the temporary folder, which the upload has yet to write. Gives none when the filing
/// fails, which the user has then been told. May create an empty invoice file for a nil return and, with the
/// user's consent, set stray files aside. Throws when the declaration file cannot be read.
QStringList CrossCheck(const Filing& filing, ReturnReports& reports);

}  // namespace audit
