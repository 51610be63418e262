#pragma once

#include "audit/returns/filing.h"

namespace audit {

/// Says in what way the fixed-asset refund list claims more than the fixed assets of the business's own
/// return (boxes 42 + 46 and 43 + 47); empty when it does not. Only lines with a purchase invoice count.
QString FnChkRTN46And47(const Filing& filing);

}  // namespace audit
