/*
 * Converts between integers and digit texts whose last character holds both the final digit and
 * the sign. Two ten-character tables drive it: a character's index is its digit, and the table it
 * stands in gives the sign. Parsing splits off the last character and joins it to the digits
 * before it, formatting swaps the last digit for a table entry, and the checks share the same
 * lookup.
 */
#include "common/zoned_number.h"

#include "common/exceptions.h"
#include "common/text.h"
#include "platform/excerpt.h"
#include "platform/prompter.h"

namespace common {
namespace {

constexpr QStringView kPositiveSigns = u"{ABCDEFGHI";
constexpr QStringView kNegativeSigns = u"}JKLMNOPQR";

struct LastDigit {
    int64_t digit;
    bool negative;
};

std::optional<LastDigit> ReadLastDigit(QChar c) {
    if (IsDigitChar(c)) {
        return LastDigit{c.unicode() - u'0', false};
    }
    if (const qsizetype digit = kPositiveSigns.indexOf(c); digit >= 0) {
        return LastDigit{digit, false};
    }
    if (const qsizetype digit = kNegativeSigns.indexOf(c); digit >= 0) {
        return LastDigit{digit, true};
    }
    return std::nullopt;
}

/// `head` is empty or digits.
std::optional<int64_t> Join(QStringView head, QChar lastCharacter) {
    const auto tens = head.isEmpty() ? 0 : TryToInt(head);
    const auto last = ReadLastDigit(lastCharacter);
    int64_t value = 0;
    // "12C" gives 12 * 10 + 3 = 123, and "1}" gives 10, negated to -10. A number too large for 64
    // bits counts as unreadable.
    if (!tens || !last || __builtin_mul_overflow(*tens, 10, &value) ||
        __builtin_add_overflow(value, last->digit, &value)) {
        return std::nullopt;
    }
    return last->negative ? -value : value;
}

}  // namespace

int64_t ParseZonedNumber(QStringView text) {
    if (IsBlank(text)) {
        return 0;
    }
    const QStringView head = text.chopped(1);
    std::optional<int64_t> value;
    if (head.isEmpty() || IsDigits(head)) {
        value = Join(head, text.back());
    } else if (text.front() == u'-' && IsDigits(text.sliced(1))) {
        value = TryToInt(text);
    } else if (TryToInt(head)) {
        // The message does not rescue the field: `value` stays empty, so the throw below still
        // follows.
        platform::MsgError(QString("檔案內數值欄位: %1 ，含有非數值型態字元，請修正後再執行審核作業 !!")
                               .arg(platform::Excerpt(text)));
    }
    if (!value) {
        throw ERtnIniErr(QString("資料內含\"%1\":非數值資料型態！").arg(platform::Excerpt(text)));
    }
    return *value;
}

QString FormatZonedNumber(int64_t value) {
    // Dropping the minus from the text, not negating the value, also works for the smallest
    // integer.
    QString text = QString::number(value).remove(u'-');
    const QStringView signs = value < 0 ? kNegativeSigns : kPositiveSigns;
    text.back() = signs[text.back().unicode() - u'0'];
    return text;
}

bool CheckZonedNumber(QStringView text) {
    return HasZonedSign(text) && IsDigits(text.chopped(1));
}

bool HasZonedSign(QStringView text) {
    // Plain digits are excluded first because ReadLastDigit accepts them as positive.
    return !text.isEmpty() && !IsDigitChar(text.back()) && ReadLastDigit(text.back());
}

bool IsSignedNumberText(QStringView text) {
    return text.size() == 1 ? HasZonedSign(text) : CheckZonedNumber(text);
}

}  // namespace common
