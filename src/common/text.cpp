/*
 * Tests, converts, pads and cuts short texts, keeping no state between calls. The character tests
 * pass a predicate to `All`, which is true for the empty text, so a function that must refuse that
 * checks for it itself, as `IsDigits` does. The padding functions share `Filling`, and the invoice
 * number functions build on the character tests.
 */
#include "common/text.h"

#include <algorithm>

#include "common/exceptions.h"
#include "common/identity.h"
#include "platform/excerpt.h"

namespace common {
namespace {

constexpr qsizetype kMaxPadLeftWidth = 10000;
constexpr qsizetype kTrackLength = 2;
constexpr qsizetype kInvoiceNoLength = 10;

template <typename Test>
bool All(QStringView text, Test test) {
    return std::all_of(text.begin(), text.end(), test);
}

// Looks at single UTF-16 units, so a character stored as a surrogate pair is not counted as
// full-width.
bool IsFullWidth(QChar c) {
    const char16_t code = c.unicode();
    return (code >= 0x3000 && code <= 0x303F) || (code >= 0x4E00 && code <= 0x9FA5) ||
           (code >= 0xFF00 && code <= 0xFFEF);
}

/// As many copies of `fill` as it takes to make up for `missing` characters.
QString Filling(qsizetype missing, const QString& fill) {
    if (missing <= 0 || fill.isEmpty()) {
        return {};
    }
    // Rounds up to whole copies, so a longer `fill` can overshoot: 5 missing characters and a
    // `fill` of two give (5 + 1) / 2 = 3 copies, six characters.
    return fill.repeated((missing + fill.size() - 1) / fill.size());
}

}  // namespace

// Gathers the digits as a positive value and applies the sign last: "-12" goes 1, 12, -12. Only
// U+0020 is skipped, and only in front; a blank after the digits gives nothing.
std::optional<int64_t> TryToInt(QStringView text) {
    while (!text.isEmpty() && text.front() == u' ') {
        text = text.sliced(1);
    }
    const QChar first = text.isEmpty() ? QChar() : text.front();
    const bool negative = first == u'-';
    if (negative || first == u'+') {
        text = text.sliced(1);
    }
    if (text.isEmpty()) {
        return std::nullopt;
    }
    int64_t value = 0;
    for (const QChar c : text) {
        if (!IsDigitChar(c) || __builtin_mul_overflow(value, 10, &value) ||
            __builtin_add_overflow(value, c.unicode() - u'0', &value)) {
            return std::nullopt;
        }
    }
    // Cannot overflow, since `value` is between 0 and the largest `int64_t`.
    return negative ? -value : value;
}

int64_t ToInt(QStringView text) {
    if (const auto value = TryToInt(text)) {
        return *value;
    }
    throw EConvertError(QString("'%1' is not a valid integer value").arg(platform::Excerpt(text)));
}

bool IsDigits(QStringView text) {
    return !text.isEmpty() && All(text, IsDigitChar);
}

bool IsZeroOrBlank(QStringView text) {
    return IsBlank(text) || All(text, [](QChar c) { return c == u'0'; });
}

// Digits, punctuation and Chinese characters pass as well; only a-z fails.
bool HasNoLowerCase(QStringView text) {
    return All(text, [](QChar c) { return !IsLetterOfKind(c, kLowerCaseLetters); });
}

bool IsUpperLetters(QStringView text) {
    return All(text, [](QChar c) { return IsLetterOfKind(c, kUpperCaseLetters); });
}

bool IsAlphaNumeric(QStringView text) {
    return All(text, [](QChar c) { return IsDigitChar(c) || IsLetterOfKind(c, kAnyLetters); });
}

bool IsUpperAlphaNumeric(QStringView text) {
    return All(text, [](QChar c) { return IsDigitChar(c) || IsLetterOfKind(c, kUpperCaseLetters); });
}

bool HasFullWidthChar(QStringView text) {
    return std::any_of(text.begin(), text.end(), IsFullWidth);
}

bool HasDoubleByteChar(QStringView text) {
    // The single-byte characters of CP950 are exactly those of ASCII.
    return !All(text, [](QChar c) { return c.unicode() < 0x80; });
}

bool IsInStrArray(QStringView text, std::initializer_list<QStringView> choices) {
    return std::find(choices.begin(), choices.end(), text) != choices.end();
}

bool IsInStrArray(QStringView text, const TArrayString& choices) {
    return choices.contains(text);
}

QString PadLeft(const QString& text, qsizetype width, const QString& fill) {
    if (width > kMaxPadLeftWidth) {
        return {};
    }
    // A text that is already wide enough makes the difference zero or negative, and `Filling` then
    // adds nothing.
    return Filling(width - text.size(), fill) + text;
}

QString PadRight(const QString& text, qsizetype width, const QString& fill) {
    return text + Filling(width - text.size(), fill);
}

// Each full-width character uses one cell more than its length shows, so the width is lowered by
// their number: two of them at width 6 leave 4, less the length 2, which adds two blanks.
QString PadRightByWidth(const QString& text, qsizetype width, const QString& fill) {
    return PadRight(text, width - std::count_if(text.begin(), text.end(), IsFullWidth), fill);
}

// `count` includes the blanks, as the cut comes first: "A B C" with 3 gives "AB".
QString RemoveSpaces(QStringView text, qsizetype count) {
    return CopyText(text, 1, count).remove(u' ');
}

// An `index` below 1 counts as 1. A negative `count` is raised to 0 because `mid` would take it as
// "up to the end".
QString CopyText(QStringView text, qsizetype index, qsizetype count) {
    return text.mid(std::max<qsizetype>(index - 1, 0), std::max<qsizetype>(count, 0)).toString();
}

TArrayString SplitText(const QString& text, const QString& separator) {
    // Qt would split at an empty separator between all characters; here the text stays one piece.
    return separator.isEmpty() ? TArrayString{text} : text.split(separator);
}

bool IsTrackAndNumber(QStringView text) {
    // The size test must come first, as `first` may not ask for more characters than there are.
    return text.size() >= kInvoiceNoLength && IsUpperLetters(text.first(kTrackLength)) &&
           IsDigits(text.first(kInvoiceNoLength).sliced(kTrackLength));
}

void SplitInvoiceNo(QStringView invoiceNo, QString& track, QString& number) {
    if (invoiceNo.size() != kInvoiceNoLength || !IsTrackAndNumber(invoiceNo)) {
        return;
    }
    // `invoiceNo` may view one of the outputs.
    const QString whole = invoiceNo.toString();
    track = whole.first(kTrackLength);
    number = whole.sliced(kTrackLength);
}

QString AddBackslash(const QString& path) {
    return path.isEmpty() || path.endsWith(u'/') ? path : path + u'/';
}

// "a/b.tar.gz" gives "b".
QString ExtractFileTitle(const QString& path) {
    const QString name = path.section(u'/', -1);
    return name.contains(u'.') ? name.section(u'.', 0, 0) : QString();
}

QString ExtractBanFileName(const QString& fileName) {
    // In "X12345678.TET" the dot is at 9, so the result starts at 1: "12345678.TET". Without a
    // dot, or with fewer than eight characters before it, the whole name is returned.
    return fileName.mid(std::max<qsizetype>(fileName.lastIndexOf(u'.') - kBanLength, 0));
}

QString ExtractExtNoDot(const QString& fileName) {
    return fileName.contains(u'.') ? fileName.section(u'.', -1) : QString();
}

}  // namespace common
