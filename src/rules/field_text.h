#pragma once

#include <QString>

// Small text routines of the field rules and the error lists.
namespace rules {

/// How many characters are not " ".
qsizetype CountNonBlanks(QStringView text);

/// Begins with a real date: `yearLength` digits of the year (an ROC year when fewer than four), month and
/// day.
bool ValidateDate(QStringView text, qsizetype yearLength);

/// Exactly YYYMMDD of a real date.
bool IsFullRocDate(QStringView text);

/// The message for a keyed-in date YYYMMDD that has gaps or does not exist; empty for a good one.
QString ValidateRocDateField(const QString& label, QStringView value);

/// `text` followed by copies of `fill`, the last one cut, up to `width`. Never cuts `text`.
QString FillRight(const QString& text, qsizetype width, const QString& fill = " ");

}  // namespace rules
