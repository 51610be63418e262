#pragma once

#include <QStringList>
#include <array>
#include <cstdint>

namespace common {

/// How a head office and its branches pay: each for itself (0) or in one sum (1).
constexpr std::array<const char*, 2> TotalPaidTexts = {"各單位分別報繳", "彙總報繳"};

/// `amount` x `numerator` / `denominator`, exactly, rounded half away from zero. Tax is worked out with
/// this and not in floating point: 5 % of a gross amount is `MulDivRound(gross, 5, 105)`.
/// Throws when the denominator is 0 or the result exceeds 64 bits.
int64_t MulDivRound(int64_t amount, int64_t numerator, int64_t denominator);
/// The same, cut towards zero.
int64_t MulDivTrunc(int64_t amount, int64_t numerator, int64_t denominator);

/// Rounds half away from zero, judging by the first 15 significant digits so that binary noise does not
/// count.
int64_t RoundOff(double value);
/// Cuts towards zero.
int64_t TruncInt(double value);

/// The share of a + b in a + b + c + d, in whole percent cut towards zero: the non-deductible rate.
int CalcNoCreditRate(int64_t a, int64_t b, int64_t c, int64_t d);

/// With thousands separators. The last `decimals` digits of `amount` are its fraction, shown without
/// trailing zeros: (1234) gives "1,234" and (-123450, 2) gives "-1,234.5".
QString FormatAmount(int64_t amount, int decimals = 0);

/// The check character, 0-9 or A-Z, of the texts on a payment slip.
QString CalcCheckChar(const QStringList& texts);

}  // namespace common
