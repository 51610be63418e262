/*
 * Puts together the office names, telephone numbers and business row that printed documents show.
 * The full office name builds on the tax office name, which depends on both the work period and
 * today's date, so it is worked out anew at each call.
 */
#include "database/letterhead.h"

#include "common/period.h"
#include "common/work_period.h"
#include "database/applicants.h"
#include "database/codes.h"
#include "database/slip_texts.h"
#include "platform/clock.h"

namespace database {

QString TaxOfficeNameToday(const QString& countyCode) {
    const QString today = platform::Now().toString("yyyyMMdd");
    return GetTaxOfficeName(common::UseCurrentOfficeNames(common::gWorkPeriod, today), countyCode);
}

QString FullOfficeName(const QString& countyCode, const QString& losn) {
    // The branch code is the county code and the first two characters of `losn`: "A" and
    // "051234567" look up "A05".
    const QString branch = FindCode("OR", countyCode + losn.left(2)).value_or(CodeRow()).DESCRIPTION;
    // A description that reads "null" counts as missing, like an empty one.
    const bool known = !branch.isEmpty() && branch != "null";
    return "Orlet" + TaxOfficeNameToday(countyCode) + (known ? branch : "    分局 / 稽徵所 (服務處)");
}

QString TelephoneOf(const SqlRow& row, const QString& prefix, const TelephoneStyle& style) {
    const auto part = [&](const char* ending) { return row.Text(QString(prefix + ending)).trimmed(); };
    const QString extension = part("_EXT_NO");
    return style.open + part("_AREA_NO") + style.close + part("_NO") +
           (extension.isEmpty() ? "" : style.extensionMark + extension);
}

SqlRow ApplyerOrBlank(const QString& ban) {
    if (std::optional<SqlRow> row = FilterApplyerByBan(ban)) {
        return *std::move(row);
    }
    SqlRow blank;
    for (const platform::SqlColumn& column : dmQAV().dbQavMain.Columns("QAVDB1_APPLYER")) {
        blank.Set(column.name, {});
    }
    return blank;
}

}  // namespace database
