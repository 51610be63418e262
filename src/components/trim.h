#pragma once

#include <QString>

namespace components {

/// Drops blanks and control characters at both ends. Unlike `QString::trimmed` it keeps the full-width
/// blank, which is data.
QStringView Trim(QStringView text);
QString Trim(const QString& text);
QStringView TrimRight(QStringView text);

/// Nothing is left after `Trim`.
bool IsBlank(QStringView text);

}  // namespace components
