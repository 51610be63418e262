#pragma once

#include "declarations/printouts/list_rows.h"
#include "rules/declaration/adjustment.h"
#include "rules/declaration/boxes.h"

// A business's declarations, schedules and adjustment sheets, as they are printed.

namespace declarations {

/// The form on which the business has keyed its return; `Other` when there is none.
rules::FormKind StoredFormOf(const QString& ban);

/// A head office's consolidated one first.
ListRows LoadDeclarationsToPrint(const QString& ban, rules::FormKind form);

ListRows LoadSchedulesToPrint(const QString& ban);

/// One sheet of the annual adjustment.
struct AdjustmentYear {
    ListRows months;
    /// Of this and the earlier years together. Both are 0 unless this is the year of the work period.
    int NoCreditRate = 0;
    int64_t AdjTax = 0;
};

std::vector<AdjustmentYear> LoadAdjustmentYears(const QString& ban, rules::AdjustmentMethod method);

}  // namespace declarations
