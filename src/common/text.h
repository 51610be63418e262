#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "components/trim.h"

// Character tests, filling and splitting. The tests run for every field of a media file and never allocate.

namespace common {

/// A list of BANs (head office first), registration numbers or file names.
using TArrayString = QStringList;

using components::IsBlank;
using components::Trim;
using components::TrimRight;

/// Reads leading blanks, a sign and digits; nothing for any other text or beyond 64 bits.
std::optional<int64_t> TryToInt(QStringView text);
/// Like `TryToInt`, but throws `EConvertError`.
int64_t ToInt(QStringView text);

constexpr bool IsDigitChar(QChar c) {
    return c >= u'0' && c <= u'9';
}

/// The `kind` of `IsLetterOfKind`: even kinds admit A-Z, multiples of three a-z.
constexpr int kUpperCaseLetters = 2;
constexpr int kLowerCaseLetters = 3;
constexpr int kAnyLetters = 6;

constexpr bool IsLetterOfKind(QChar c, int kind) {
    return (kind % kUpperCaseLetters == 0 && c >= u'A' && c <= u'Z') ||
           (kind % kLowerCaseLetters == 0 && c >= u'a' && c <= u'z');
}

/// Not empty, and 0-9 only: a blank anywhere makes it false.
bool IsDigits(QStringView text);
/// Blank, or nothing but "0".
bool IsZeroOrBlank(QStringView text);
bool HasNoLowerCase(QStringView text);
/// A-Z only. Like the next two, true for the empty text.
bool IsUpperLetters(QStringView text);
bool IsAlphaNumeric(QStringView text);
bool IsUpperAlphaNumeric(QStringView text);
/// Holds a Chinese character, Chinese punctuation or a full-width form.
bool HasFullWidthChar(QStringView text);
/// Holds a character that does not fit one byte of the ANSI code page.
bool HasDoubleByteChar(QStringView text);

/// Equals one of `choices`, case-sensitively: `IsInStrArray(code, {u"21", u"22"})`.
bool IsInStrArray(QStringView text, std::initializer_list<QStringView> choices);
bool IsInStrArray(QStringView text, const TArrayString& choices);

/// Puts `fill` in front until `width` is reached. Never cuts; a width above 10000 gives the empty text.
QString PadLeft(const QString& text, qsizetype width, const QString& fill = " ");
/// Appends `fill` until `width` is reached. Never cuts.
QString PadRight(const QString& text, qsizetype width, const QString& fill = " ");
/// `PadRight` counted in display cells, where a full-width character takes two.
QString PadRightByWidth(const QString& text, qsizetype width, const QString& fill = " ");

/// The characters other than " " among the first `count`.
QString RemoveSpaces(QStringView text, qsizetype count);
/// At most `count` characters from the 1-based `index` on.
QString CopyText(QStringView text, qsizetype index, qsizetype count);
/// The pieces between the separators, empty ones included.
TArrayString SplitText(const QString& text, const QString& separator);

/// Two upper-case letters and eight digits. Characters after the tenth are not looked at.
bool IsTrackAndNumber(QStringView text);

/// Splits "AB12345678" into track and number; any other shape leaves both outputs as they are.
void SplitInvoiceNo(QStringView invoiceNo, QString& track, QString& number);

/// Ends a non-empty folder name with the path separator.
QString AddBackslash(const QString& path);
/// The file name without its folder, up to its first "."; empty when it has no ".".
QString ExtractFileTitle(const QString& path);
/// The BAN and extension of a media file: everything from eight characters before the last ".".
QString ExtractBanFileName(const QString& fileName);
/// Everything after the last "."; empty when there is none.
QString ExtractExtNoDot(const QString& fileName);

}  // namespace common
