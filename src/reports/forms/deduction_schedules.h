#pragma once

#include <functional>

#include "reports/page.h"

// The tables of the two direct-deduction schedules of form 403.

namespace reports {

/// The text to print for a column of QAVDB1_DEDUCT. One that ends in "*" prints in red.
using ScheduleAmount = std::function<QString(const QString& column)>;

/// Schedule 1, the apportionment of input tax.
void DrawApportionmentTable(Page& page, const QRectF& area, const ScheduleAmount& amountOf);

/// Schedule 2, the tax on services bought from abroad.
void DrawForeignServicesTable(Page& page, const QRectF& area, const ScheduleAmount& amountOf);

}  // namespace reports
