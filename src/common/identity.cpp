/*
 * Checks identifiers by their form and, where they have one, their check digit. The ten-character
 * numbers that begin with a letter go through `CheckPersonalNo` and differ in the second
 * characters they admit; `CheckBanOrIdNo` chooses between the ten-character checks and `CheckBan`
 * by length. Only `CheckBanLosnPair` writes to the log and tells the user; the other functions
 * just answer.
 */
#include "common/identity.h"

#include <algorithm>
#include <array>

#include "common/log.h"
#include "common/period.h"
#include "platform/prompter.h"

namespace common {
namespace {

constexpr qsizetype kIdLength = 10;
constexpr qsizetype kShortestPlate = 4;
constexpr qsizetype kLongestPlate = 10;
constexpr int kEarliestBirthYear = 1850;

int Digit(QChar c) {
    return c.unicode() - u'0';
}

bool IsLetter(QChar c) {
    return IsLetterOfKind(c, kAnyLetters);
}

/// The value, 10 to 35, that a letter of either case has in an ID number.
int LetterValue(QChar letter) {
    constexpr QStringView kLettersByValue = u"ABCDEFGHJKLMNPQRSTUVXYWZIO";
    return 10 + static_cast<int>(kLettersByValue.indexOf(letter.toUpper()));
}

/// The one check that all ten-character ID numbers share; they differ in what may stand second.
bool CheckPersonalNo(QStringView text, QStringView secondCharacters) {
    // The length is tested first, since the indexing and slicing after it need all ten characters.
    if (text.size() != kIdLength || !IsLetter(text[0]) || !secondCharacters.contains(text[1]) ||
        !IsDigits(text.sliced(2))) {
        return false;
    }
    const int first = LetterValue(text[0]);
    // A second letter counts by its units digit only: C is 12 and gives 2.
    const int second = IsLetter(text[1]) ? LetterValue(text[1]) % 10 : Digit(text[1]);
    constexpr std::array kWeights = {7, 6, 5, 4, 3, 2, 1, 1};
    // The first letter counts as two digits, weighted 1 and 9. In A123456789 the A is 10 and gives
    // 1, the next digit gives 8 and the rest 121, together 130, which passes.
    int sum = first / 10 + first % 10 * 9 + second * 8;
    for (size_t i = 0; i < kWeights.size(); ++i) {
        sum += Digit(text[2 + i]) * kWeights[i];
    }
    return sum % 10 == 0;
}

bool IsBirthDateAndInitials(QStringView text) {
    // Relies on the caller for the length: `CheckForeignIdNo` has made sure of ten characters.
    if (!IsDigits(text.first(8)) || !IsLetter(text[8]) || !IsLetter(text[9])) {
        return false;
    }
    const int64_t year = ToInt(text.first(4));
    return year >= kEarliestBirthYear && IsValidYmd(year, ToInt(text.sliced(4, 2)), ToInt(text.sliced(6, 2)));
}

}  // namespace

bool CheckBan(QStringView text) {
    if (!IsEightDigits(text)) {
        return false;
    }
    constexpr std::array kWeights = {1, 2, 1, 2, 1, 2, 4, 1};
    int sum = 0;
    for (size_t i = 0; i < kWeights.size(); ++i) {
        const int product = Digit(text[i]) * kWeights[i];
        // Each product counts by its digit sum. 12345675 gives 1 + 4 + 3 + 8 + 5 + 3 + 10 + 5 =
        // 39, which fails by itself but passes as 39 - 9 = 30.
        sum += product / 10 + product % 10;
    }
    // A 7 in the seventh place gives 28, whose digit sum 10 may also be counted as 1.
    return sum % 5 == 0 || (text[6] == u'7' && (sum - 9) % 5 == 0);
}

bool IsEightDigits(QStringView text) {
    return text.size() == kBanLength && IsDigits(text);
}

bool CheckIdNo(QStringView text) {
    // Only the first ten characters are judged here, while the resident numbers must be exactly
    // ten long.
    return CheckPersonalNo(text.left(kIdLength), u"12");
}

bool CheckOldResidentNo(QStringView text) {
    return CheckPersonalNo(text, u"ABCDabcd");
}

bool CheckNewResidentNo(QStringView text) {
    return CheckPersonalNo(text, u"89");
}

bool CheckForeignIdNo(QStringView text) {
    return text.size() == kIdLength &&
           (IsBirthDateAndInitials(text) || CheckOldResidentNo(text) || CheckNewResidentNo(text));
}

bool CheckBanOrIdNo(QStringView text) {
    text = Trim(text);
    return text.size() == kIdLength ? CheckIdNo(text) || CheckForeignIdNo(text) : CheckBan(text);
}

bool CheckBanLosnPair(QStringView ban, QStringView losn, const TArrayString& banList,
                      const TArrayString& losnList) {
    if (banList.size() != losnList.size()) {
        const QString message = "統編與稅籍筆數不合！";
        WriteLog(QString("%1Ban, Losn=%2,%3").arg(message, ban, losn));
        platform::MsgError(message);
        return false;
    }
    // Entries at the same index belong together. Of a BAN listed twice, only the first entry is
    // compared.
    const qsizetype index = banList.indexOf(ban);
    return index >= 0 && losnList[index] == losn;
}

QString MapMergedCountyCode(const QString& countyCode) {
    constexpr QStringView kCounties = u"LRS";
    constexpr QStringView kCities = u"BDE";
    // The place of the first character picks the new letter: L gives B, R gives D and S gives E.
    // Empty text is caught first, as `front` needs a character.
    const qsizetype index = countyCode.isEmpty() ? -1 : kCounties.indexOf(countyCode.front());
    return index < 0 ? countyCode : QString(kCities[index]);
}

int CheckCarNo(QStringView plate) {
    const auto isAllowed = [](QChar c) { return IsDigitChar(c) || IsLetter(c) || c == u'-'; };
    if (plate.size() < kShortestPlate || plate.size() > kLongestPlate ||
        !std::all_of(plate.begin(), plate.end(), isAllowed)) {
        return kCarNoMalformed;
    }
    return HasNoLowerCase(plate) ? kCarNoValid : kCarNoLowerCase;
}

bool IsPhoneText(QStringView text) {
    // An empty text passes, since `all_of` holds for an empty range.
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return IsDigitChar(c) || QStringView(u"()-#").contains(c); });
}

}  // namespace common
