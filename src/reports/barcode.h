#pragma once

#include "reports/page.h"

namespace reports {

/// Draws `text` as a Code 39 symbol, without a check character, centred in `box` with its quiet zones.
/// Throws platform::Error for a text that Code 39 cannot carry.
void DrawCode39(Page& page, const QRectF& box, const QString& text);

}  // namespace reports
