#pragma once

#include "reports/page.h"

namespace reports {

/// The tax office's stamp of receipt, in the middle of `area`. Gives the place of its frame.
QRectF DrawReceiptStamp(Page& page, const QRectF& area, const QString& office, const QString& date);

}  // namespace reports
