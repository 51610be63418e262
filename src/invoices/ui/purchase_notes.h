#pragma once

#include <QString>

// What the purchase form explains about a format; empty where there is nothing to say.
namespace invoices {

/// `mark` is "A" for a summary, "B" for a share of a bill, or empty.
QString FormatExplanation(const QString& format, const QString& mark);

/// How the bills for water, power and gas are entered.
QString UtilityHint(const QString& format, const QString& month);

}  // namespace invoices
