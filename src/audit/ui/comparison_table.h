#pragma once

#include "audit/returns/return_reports.h"
#include "reports/page.h"

namespace audit {

/// The sales and purchase tables of the cross-check report: each figure of the media files beside that of
/// the declaration, both starred where they differ.
void DrawComparison(reports::Page& page, QRectF area, const Comparison& comparison);

}  // namespace audit
