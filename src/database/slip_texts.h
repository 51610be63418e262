#pragma once

#include <QString>

// Texts for the printed receipt and payment slip.
namespace database {

/// `count` separators between every two characters.
QString SpaceOutText(const QString& text, const QString& separator, int count);

/// The office responsible for a county code ("fdc": the data centre), by its current or its former name, with
/// `spacing` blanks between the characters. The names are settings; empty for an unknown code.
QString GetTaxOfficeName(bool current, const QString& countyCode, int spacing = 0);

struct PayAmountText {
    QString amount;
    QString currency;
};

/// The tax already paid, from the receipt's fields `ID_TP` and `PAID_TAX_N10`.
PayAmountText GetReceiptPayAmountText(const QString& idType, const QString& paidTax);

}  // namespace database
