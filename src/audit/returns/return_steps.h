#pragma once

#include <QStringList>

#include "audit/returns/return_reports.h"

namespace audit {

/// Step QAV220: audits the declarations of the businesses, writes the run log and shows a summary.
void AuditDeclarationFiles(const QString& folder, const QStringList& bans, ReturnReports& reports);

/// Step QAV230: cross-checks the filings likewise. Gives the businesses that were left out because their
/// registration number is one of an abolished tax office, for the caller's notice.
QStringList CrossCheckFilings(const QString& folder, const QStringList& bans, ReturnReports& reports);

}  // namespace audit
