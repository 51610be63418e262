#pragma once

#include "reports/forms/declaration_sheet.h"

// The sections of the paper forms that hold numbered boxes.

namespace reports {

/// Sales, purchases and imports of the forms 401 and 403; special taxes and foreign services of 404.
void DrawAmountSections(Page& page, const DeclarationSheet& sheet, QRectF area);

/// The tax computation of the forms 401 and 403.
void DrawTaxComputation(Page& page, const DeclarationSheet& sheet, const QRectF& area);

}  // namespace reports
