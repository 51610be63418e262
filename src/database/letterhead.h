#pragma once

#include "database/data_module.h"

// Names, addresses and telephone numbers as printed documents give them.
namespace database {

/// The county's tax office, by the name that it has today for the work period.
QString TaxOfficeNameToday(const QString& countyCode);

/// Ministry, tax office and the branch that keeps the registration number. A branch that the code table does
/// not know is left to be filled in by hand.
QString FullOfficeName(const QString& countyCode, const QString& losn);

/// What a printout puts around the area code of a telephone number, and before its extension.
struct TelephoneStyle {
    const char* open = "";
    const char* close = "-";
    const char* extensionMark = "#";
};
inline constexpr TelephoneStyle kBracketedTelephone{.open = "(", .close = ")"};

/// Area code, number, and the extension if there is one, from the row's three columns that begin with
/// `prefix`, such as "AGENT_TEL": "02-00000001#12", "(02)00000001", ...
QString TelephoneOf(const SqlRow& row, const QString& prefix, const TelephoneStyle& style = {});

/// The business's row, or one with every column empty when it has no basic data.
SqlRow ApplyerOrBlank(const QString& ban);

}  // namespace database
