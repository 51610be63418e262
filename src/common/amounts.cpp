/*
 * Does the arithmetic of amounts and turns them into text. Integer products are formed in 128 bits
 * and pass through `Divide`, which refuses a zero divisor or a quotient beyond 64 bits.
 * Floating-point values end in `TruncInt`, which has a range check of its own.
 */
#include "common/amounts.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "common/text.h"
#include "platform/error.h"

namespace common {
namespace {

using Wide = __int128;

constexpr int kSignificantDigits = 15;
constexpr int kPercent = 100;
constexpr qsizetype kGroupLength = 3;
constexpr QStringView kCheckChars = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

int64_t Divide(Wide dividend, Wide divisor) {
    if (divisor == 0) {
        throw platform::Error("Division by zero");
    }
    const Wide quotient = dividend / divisor;
    if (quotient > std::numeric_limits<int64_t>::max() || quotient < std::numeric_limits<int64_t>::min()) {
        throw platform::Error("Integer overflow");
    }
    return static_cast<int64_t>(quotient);
}

qsizetype CheckValue(QChar c) {
    if (IsDigitChar(c) || IsLetterOfKind(c, kAnyLetters)) {
        return kCheckChars.indexOf(c.toUpper());
    }
    switch (c.unicode()) {
        case u'+':
            return 1;
        case u'%':
            return 2;
        case u'-':
            return 6;
        case u'.':
            return 7;
        case u' ':
            return 8;
        case u'$':
            return 9;
        default:
            return 0;
    }
}

}  // namespace

int64_t MulDivRound(int64_t amount, int64_t numerator, int64_t denominator) {
    const Wide product = Wide{amount} * numerator;
    const Wide half = denominator / 2;
    // Half the divisor is added away from zero before the cut. For 33 x 5 / 105 the product 165
    // plus 52 gives 217, which cuts to 2.
    return Divide((product < 0) == (denominator < 0) ? product + half : product - half, denominator);
}

int64_t MulDivTrunc(int64_t amount, int64_t numerator, int64_t denominator) {
    return Divide(Wide{amount} * numerator, denominator);
}

int64_t RoundOff(double value) {
    // Whole values skip the trip through text, which would cost those of more than 15 digits their
    // last ones. 2.4999999999999996 is written as 2.5 and rounds to 3.
    if (value != std::trunc(value)) {
        std::array<char, 32> text{};
        const auto written =
            std::to_chars(text.begin(), text.end(), value, std::chars_format::general, kSignificantDigits);
        std::from_chars(text.begin(), written.ptr, value);
    }
    return TruncInt(std::round(value));
}

int64_t TruncInt(double value) {
    constexpr double kLimit = 0x1p63;
    if (std::isnan(value) || std::abs(value) >= kLimit) {
        throw platform::Error("Invalid floating point operation");
    }
    return static_cast<int64_t>(value);
}

int CalcNoCreditRate(int64_t a, int64_t b, int64_t c, int64_t d) {
    if (a + b <= 0) {
        return 0;
    }
    // Together with the exit above, this keeps the divisor below positive. With a + b = 1 and c +
    // d = 2 the rate is 33.
    if (c + d <= 0) {
        return kPercent;
    }
    return static_cast<int>(MulDivTrunc(a + b, kPercent, a + b + c + d));
}

QString FormatAmount(int64_t amount, int decimals) {
    // The sign goes first, so that padding and grouping count digits only. Padding leaves a digit
    // before the point: (-5, 2) becomes "005" and ends as "-0.05".
    const QString digits = PadLeft(QString::number(amount).remove(u'-'), decimals + 1, "0");
    QString text = digits.chopped(decimals);
    for (qsizetype at = text.size() - kGroupLength; at > 0; at -= kGroupLength) {
        text.insert(at, u',');
    }
    QString fraction = digits.last(decimals);
    while (fraction.endsWith(u'0')) {
        fraction.chop(1);
    }
    if (!fraction.isEmpty()) {
        text += u'.' + fraction;
    }
    return amount < 0 ? u'-' + text : text;
}

QString CalcCheckChar(const QStringList& texts) {
    qsizetype sum = 0;
    for (const QChar c : texts.join(QString())) {
        sum += CheckValue(c);
    }
    // "A1+" sums to 10 + 1 + 1 = 12 and gives C. Neither the order of the characters nor their
    // split into texts matters.
    return kCheckChars[sum % kCheckChars.size()];
}

}  // namespace common
