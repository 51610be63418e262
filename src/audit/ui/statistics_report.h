#pragma once

#include "reports/document.h"

namespace audit {

/// The counts and amounts of a business's audited invoices, by format.
reports::Document StatisticsReport(const QString& ban);

}  // namespace audit
