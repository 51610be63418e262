#pragma once

#include <QStringList>

// The export of the database text files, which carry rows to another installation. Each function reports
// its failures itself, and its completion only when there was none.
namespace transfer {

/// One .D02_U for each business.
void ExportZeroTaxDbText(const QString& folder, const QStringList& bans);

/// One .BI for each business.
void ExportInvoiceBookText(const QString& folder, const QStringList& bans);

/// One file for all the businesses, in the order given.
void WriteApplicantFile(const QString& folder, const QStringList& bans);

/// One file for all the agents, in the order given.
void WriteAgentFile(const QString& folder, const QStringList& agents);

}  // namespace transfer
