#pragma once

#include "components/record.h"

// What the printed documents make of a receipt record. A date that is not all digits gives the empty text.

namespace upload {

/// The one period whose time for paying was extended, to the 31st of May.
inline constexpr char kExtendedPeriod[] = "11004";

QString ReceiptNumber(const components::Record& receipt);

/// "113 年 02 月", or "113 年 01 － 02 月" for a business that files every two months.
QString PeriodText(const components::Record& receipt);

/// "113年03月10日"
QString FilingDateText(const components::Record& receipt);
/// Whether a filing time is written with the blank that follows it on the 401 and 404 receipts and in the
/// print dialog's list; the 403 receipt goes without.
enum class TrailingBlank { With, Without };

/// "113年03月10日 09:30:00 "
QString FilingTimeText(const components::Record& receipt, TrailingBlank blank = TrailingBlank::With);
/// "113.03.10"
QString StampDateText(const components::Record& receipt);

/// The name that a county had before it was merged into a city; empty for any other code.
QString FormerCountyName(const QString& countyCode);

/// An agent's registration number with all but the first character after "第" hidden.
QString MaskedRegistration(const QString& registration);

/// A month that cannot end a two-month period, in a declaration marked as filed for one.
bool HasWrongFilingMode(const components::Record& receipt);

}  // namespace upload
