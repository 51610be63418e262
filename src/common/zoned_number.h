#pragma once

#include <QString>
#include <cstdint>

// The signed numbers of the media files. The last character carries the sign and the last digit:
// "{ABCDEFGHI" stand for +0 to +9 and "}JKLMNOPQR" for -0 to -9, so 123 is "12C" and -10 is "1}".

namespace common {

/// Reads a zoned number, plain digits or "-" and digits; a blank field is 0. Anything else throws
/// `ERtnIniErr`, after a message box when the field is a number with stray blanks or a stray sign.
int64_t ParseZonedNumber(QStringView text);

/// The shortest zoned form of `value`.
QString FormatZonedNumber(int64_t value);

/// At least one digit, followed by a sign character.
bool CheckZonedNumber(QStringView text);

/// Ends in a sign character.
bool HasZonedSign(QStringView text);

/// Any number of digits, none included, followed by a sign character.
bool IsSignedNumberText(QStringView text);

}  // namespace common
