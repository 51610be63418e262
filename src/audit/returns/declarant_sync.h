#pragma once

#include "components/record.h"

namespace audit {

/// When the declaration names another declarant than the business's basic data, shows the differences and
/// offers to copy the declaration's values into the basic data.
void OfferDeclarantSync(const QString& ban, const components::Record& declaration);

}  // namespace audit
