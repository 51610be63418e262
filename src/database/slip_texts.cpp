/*
 * Builds the wording of printed slips from settings and receipt fields. An office name takes two
 * steps: the county code selects a settings key, then the text stored under that key is spaced
 * out.
 */
#include "database/slip_texts.h"

#include <QStringList>

#include "common/amounts.h"
#include "common/zoned_number.h"
#include "platform/settings.h"

namespace database {
namespace {

struct RegionalOffice {
    QStringView counties;
    const char* settingKey;
};
constexpr RegionalOffice kRegionalOffices[] = {
    {u"CFGHJOUWZ", "Northern"}, {u"BKMNP", "Central"}, {u"DIQTVX", "Southern"}};

// Case matters: "fdc", "A" and "E" must match whole, while other codes go by their first letter,
// so "B" gives "Central". An empty result means unknown.
QString OfficeSettingKey(const QString& countyCode) {
    if (countyCode == "fdc") {
        return "DataCentre";
    }
    if (countyCode == "A" || countyCode == "E") {
        return "City" + countyCode;
    }
    for (const RegionalOffice& office : kRegionalOffices) {
        if (!countyCode.isEmpty() && office.counties.contains(countyCode.front())) {
            return office.settingKey;
        }
    }
    return {};
}

}  // namespace

QString SpaceOutText(const QString& text, const QString& separator, int count) {
    QStringList characters;
    // Going by code point keeps a character that takes a surrogate pair in one piece.
    for (const char32_t character : text.toUcs4()) {
        characters.append(QString::fromUcs4(&character, 1));
    }
    return characters.join(separator.repeated(count));
}

QString GetTaxOfficeName(bool current, const QString& countyCode, int spacing) {
    const QString key = OfficeSettingKey(countyCode);
    if (key.isEmpty()) {
        return {};
    }
    // Code "A" reads "CityA" for the current name and "CityAFormer" for the former one.
    return SpaceOutText(platform::Setting("TaxOffices", current ? key : key + "Former"), " ", spacing);
}

PayAmountText GetReceiptPayAmountText(const QString& idType, const QString& paidTax) {
    const QString type = idType.toUpper();
    if (type == "C") {
        return {.amount = "依實際繳款金額為準"};
    }
    // For type W the amount is zero whatever `paidTax` holds; it is not parsed.
    const int64_t amount = type == "W" ? 0 : common::ParseZonedNumber(paidTax.trimmed());
    return {.amount = common::FormatAmount(amount), .currency = "元"};
}

}  // namespace database
