#pragma once

#include <QString>

namespace upload {

constexpr int kMaxPasswordLength = 12;

/// The rule for an account's password, blanks at its ends aside: 8 to 12 characters from at least three of
/// upper case, lower case, digits and the symbols !@#$^*(). With `notify` a refusal's reason is shown.
bool CheckPasswdStrength(const QString& password, bool notify);

}  // namespace upload
