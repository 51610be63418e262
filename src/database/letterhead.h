#pragma once

#include "database/data_module.h"

// Names, addresses and telephone numbers as printed documents give them.
namespace database {

/// The county's tax office, by the name that it has today for the work period.
QString TaxOfficeNameToday(const QString& countyCode);

/// Ministry, tax office and the branch that keeps the registration number. A branch that the code table does
/// not know is left to be filled in by hand.
QString FullOfficeName(const QString& countyCode, const QString& losn);

/// Area code, "-", number, and "#" with the extension if there is one, from the row's three columns that
/// begin with `prefix`, such as "AGENT_TEL".
QString TelephoneOf(const SqlRow& row, const QString& prefix);

/// The business's row, or one with every column empty when it has no basic data.
SqlRow ApplyerOrBlank(const QString& ban);

}  // namespace database
