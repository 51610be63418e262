#pragma once

#include "audit/invoices/invoice_file.h"
#include "audit/statistics_rows.h"

namespace audit {

/// Sums a file without blocking findings into one row for each business, format, levy type, deduction code,
/// special rate, customs mode and way of recording the tax. Included tax is split off.
std::vector<StatisticsRow> BuildStatistics(const InvoiceFile& file);

/// Stores those rows, all or none, and then marks the business and its file as audited. False, after a
/// message, when they cannot be stored or the file is empty.
bool ProduceStatistics(const BusinessAudit& audit, const InvoiceFile& file);

}  // namespace audit
