#pragma once

#include "common/text.h"

// Check digits and shapes of the numbers that name a business, a person or a vehicle.

namespace common {

constexpr qsizetype kBanLength = 8;

/// A business ID (統一編號): eight digits with a correct check sum.
bool CheckBan(QStringView text);
/// The shape of a BAN, without the check sum.
bool IsEightDigits(QStringView text);

/// A national ID number. Characters after the tenth are not looked at.
bool CheckIdNo(QStringView text);
/// A resident certificate number: a letter, A to D, and eight digits.
bool CheckOldResidentNo(QStringView text);
/// A resident certificate number: a letter, 8 or 9, and eight digits.
bool CheckNewResidentNo(QStringView text);
/// Either resident certificate number, or a date of birth YYYYMMDD followed by two letters.
bool CheckForeignIdNo(QStringView text);
/// After trimming, any of the above.
bool CheckBanOrIdNo(QStringView text);

/// Whether `losn` is the tax registration number listed beside the first occurrence of `ban`.
/// Lists of different lengths are logged and reported to the user.
bool CheckBanLosnPair(QStringView ban, QStringView losn, const TArrayString& banList,
                      const TArrayString& losnList);

/// The code of the city into which a county was merged; any other code as it is.
QString MapMergedCountyCode(const QString& countyCode);

/// Results of `CheckCarNo`.
constexpr int kCarNoValid = 0;
constexpr int kCarNoMalformed = 1;
constexpr int kCarNoLowerCase = 2;

/// A licence plate has 4 to 10 characters out of A-Z, 0-9 and "-".
int CheckCarNo(QStringView plate);

/// Only digits and "()-#"; true for the empty text.
bool IsPhoneText(QStringView text);

}  // namespace common
