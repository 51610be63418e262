#pragma once

#include <optional>

#include "database/applicants.h"

// The business that an entry screen works for.
namespace invoices {

/// Its basic data; when there are none, the user is told.
std::optional<database::TBanRec> FindBusiness(const QString& ban);

/// Its BAN and name, as a heading.
QString BusinessHeading(const database::TBanRec& business);

/// The same, with its tax registration number.
QString HeadingWithLosn(const database::TBanRec& business);

}  // namespace invoices
