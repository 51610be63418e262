#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

inline constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

/// The "ANSI code page" is always CP950, whatever the locale. Characters that it lacks become "?".
QByteArray ToCp950(QStringView text);

/// Bytes that are not CP950 become U+FFFD.
QString FromCp950(QByteArrayView bytes);

/// The text without a leading byte-order mark, or nullopt when the bytes are not valid UTF-8.
std::optional<QString> FromStrictUtf8(QByteArrayView bytes);

/// UTF-8 when the bytes are valid as such, otherwise CP950.
QString FromUtf8OrCp950(QByteArrayView bytes);

}  // namespace platform
