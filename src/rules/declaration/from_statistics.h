#pragma once

#include "rules/declaration/boxes.h"
#include "rules/declaration/facts.h"

namespace rules {

/// The declaration that follows from these statistics: `facts.own` for a business's own return,
/// `facts.group` for a head office's consolidated one. Boxes 26, 76, 105 and 108 have no source there
/// and stay 0.
Columns BuildDeclarationFromStat(FormKind kind, const database::Statistics& statistics,
                                 const TaxRates& rates);

}  // namespace rules
