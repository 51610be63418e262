/*
 * Pins the rules for checking and reshaping short texts: character classes, tax and personal
 * numbers, car plates, and year-month periods counted in ROC years (ROC 110 is 2021). Checks that
 * give a plain yes or no run through one helper with a list to accept and a list to refuse, while
 * checks with several outcomes are compared by result code. The period windows are tested by
 * walking ten months and listing those a check takes. Tests that need captured prompts or a fixed
 * current date create a sandbox first.
 */
#include "common/exceptions.h"
#include "common/identity.h"
#include "common/period.h"
#include "common/text.h"
#include "support/sandbox.h"

namespace common {
namespace {

using testing::ElementsAre;

// The text is streamed into the failure message because the line number alone would not tell which
// list entry failed.
void ExpectVerdicts(bool (*check)(QStringView), const QStringList& accepted, const QStringList& refused) {
    for (const QString& text : accepted) {
        EXPECT_TRUE(check(text)) << text;
    }
    for (const QString& text : refused) {
        EXPECT_FALSE(check(text)) << text;
    }
}

TEST(Text, CharacterClasses) {
    // An empty text is refused here but accepted by the two checks below, so a caller that
    // requires content cannot swap one for another.
    ExpectVerdicts(IsDigits, {"012"}, {"", " 12", "12 ", "１２", "-1"});
    // Zeros and blanks may not be mixed, and the ideographic space does not count as a blank.
    ExpectVerdicts(IsZeroOrBlank, {"", "000", "   "}, {" 00", "01", "　"});
    ExpectVerdicts(IsUpperAlphaNumeric, {"", "AZ09"}, {"a", "A B", "Ａ"});
    ExpectVerdicts(HasFullWidthChar, {"a中", "　", "Ａ"}, {"", "ab é"});
    ExpectVerdicts(HasDoubleByteChar, {"A　", "中 "}, {"AB", ""});
    // The ideographic space survives. QString::trimmed would strip it too, so it cannot replace
    // Trim.
    EXPECT_EQ(Trim(QString("\t 　a \r\n")), "　a");
}

TEST(Text, FillsButNeverCuts) {
    EXPECT_EQ(PadLeft("7", 3, "0"), "007");
    // The filler is added whole until the length is reached, so "ab" twice gives five characters
    // where four were asked for.
    EXPECT_EQ(PadLeft("7", 4, "ab"), "abab7");
    // With an empty filler the length can never be reached, so the text comes back as it is.
    EXPECT_EQ(PadLeft("7", 3, ""), "7");
    EXPECT_EQ(PadRight("1234", 3), "1234");
    // Width counts a Chinese character as two columns: two of them fill four, leaving two blanks
    // to add.
    EXPECT_EQ(PadRightByWidth("中文", 6), "中文  ");
}

TEST(Text, TakesNamesApart) {
    EXPECT_THAT(SplitText("a||b|", "|"), ElementsAre("a", "", "b", ""));
    // The title ends at the first dot of the file name. Dots in folder names do not count, and a
    // name without a dot has no title.
    EXPECT_EQ(ExtractFileTitle("/a.b/12345675.T03_U.bak"), "12345675");
    EXPECT_EQ(ExtractFileTitle("/a.b/name"), "");
    EXPECT_EQ(ExtractBanFileName("/tmp/x12345675.TXT"), "12345675.TXT");
    // The limit counts characters read, blanks included: the first three are "a b", which leaves
    // "ab".
    EXPECT_EQ(RemoveSpaces(u"a b c", 3), "ab");

    QString track = "old";
    QString number = "old";
    // A lower-case track is refused by leaving both outputs untouched, so callers must not take
    // old contents for a result.
    SplitInvoiceNo(u"ab12345678", track, number);
    EXPECT_EQ(track + number, "oldold");
    SplitInvoiceNo(u"AB12345678", track, number);
    EXPECT_EQ(track + '-' + number, "AB-12345678");
}

// All numbers below are made up.
TEST(Identity, Ban) {
    // Sums of 40, 35 and, with a 7 in the seventh place, 39; then 39 without that 7.
    ExpectVerdicts(CheckBan, {"12345676", "12345671", "12345675"},
                   {"12345689", "12345672", "1234567", "1234567A", "123456760", ""});
}

TEST(Identity, PersonalNumbers) {
    // A300000005 and A800000005 have a correct check digit (1 + 3*8 + 5 = 30, 1 + 8*8 + 5 = 70)
    // and fail on their second character. The trailing X of A123456789X is tolerated here but not
    // by CheckBanOrIdNo below.
    ExpectVerdicts(CheckIdNo, {"A123456789", "a123456789", "I100000003", "W100000001", "A123456789X"},
                   {"A123456788", "A300000005", "A12345678", "1123456789", "A800000005"});
    // Two shapes pass: letter-led numbers with a check digit, and a real date from 1850 on
    // followed by two letters. AE00000007 has a correct check digit (1 + 4*8 + 7 = 40), so it is
    // the E that is refused. 1900 was no leap year, 2000 was.
    ExpectVerdicts(
        CheckForeignIdNo, {"AB00000001", "ad00000005", "A800000005", "18500101ab", "20000229XY"},
        {"AB00000002", "AE00000007", "A800000006", "18491231AB", "19000229AB", "20000229X1", "A123456789"});
    ExpectVerdicts(CheckBanOrIdNo, {" 12345675 ", "A123456789", "AB00000001"}, {"123456750", "A123456789X"});
}

TEST(Identity, BanIsPairedAtItsFirstOccurrence) {
    support::Sandbox sandbox;
    EXPECT_TRUE(CheckBanLosnPair(u"b", u"2", {"a", "b", "b"}, {"1", "2", "3"}));
    EXPECT_FALSE(CheckBanLosnPair(u"b", u"3", {"a", "b", "b"}, {"1", "2", "3"}));
    EXPECT_FALSE(CheckBanLosnPair(u"c", u"1", {"a"}, {"1"}));
    // Lists of unequal length are refused even though a and 1 do stand side by side. This is the
    // one case that prompts.
    EXPECT_FALSE(CheckBanLosnPair(u"a", u"1", {"a", "b"}, {"1"}));
    EXPECT_THAT(sandbox.prompter.Texts(), ElementsAre("統編與稅籍筆數不合！"));
}

TEST(Identity, PlatesAndCounties) {
    EXPECT_EQ(CheckCarNo(u"AB-1234"), kCarNoValid);
    EXPECT_EQ(CheckCarNo(u"ab-1234"), kCarNoLowerCase);
    // Malformed outranks lower case when both apply.
    EXPECT_EQ(CheckCarNo(u"ab 1234"), kCarNoMalformed);
    EXPECT_EQ(CheckCarNo(u"AB1"), kCarNoMalformed);
    EXPECT_EQ(MapMergedCountyCode("S") + MapMergedCountyCode("A") + MapMergedCountyCode(""), "EA");
}

TEST(Period, ArithmeticCrossesTheYear) {
    // A period counts as year * 12 + month, so 109 * 12 = 108 * 12 + 12 is December of 108, not a
    // month 0 of 109.
    EXPECT_EQ(MonthsToPeriod(109 * 12), "10812");
    EXPECT_EQ(AddMonths(u"09912", 1), "10001");
    EXPECT_EQ(MonthsToPeriod(PeriodToMonths(u"1091")), "");
    for (const QString period : {"10911", "10912"}) {
        const FilingPeriodPair pair = GetFilingPeriodPair(period);
        EXPECT_EQ(pair.oddMonth + pair.evenMonth, "1091110912");
    }
}

/// The months from 10907 to 11004 that `accepts` takes.
QString MonthsTaken(const std::function<bool(QString)>& accepts) {
    QStringList months;
    // Comparing as text follows time order because the periods are all five digits long.
    for (QString month = "10907"; month <= "11004"; month = AddMonths(month, 1)) {
        if (accepts(month)) {
            months << month;
        }
    }
    return months.join(' ');
}

TEST(Period, Windows) {
    EXPECT_EQ(MonthsTaken([](auto m) { return IsInFilingPeriod(u"10912", m, false); }), "10911 10912");
    // The window ends at the given month: an even month brings in the odd one before it, but an
    // odd month does not bring in the even one after it.
    EXPECT_EQ(MonthsTaken([](auto m) { return IsInFilingPeriod(u"10911", m, false); }), "10911");
    EXPECT_EQ(MonthsTaken([](auto m) { return IsInFilingPeriod(u"10912", m, true); }), "10912");
    EXPECT_EQ(MonthsTaken([](auto m) { return IsAllowancePeriod(u"11001", m, true); }), "10912 11001");
    EXPECT_EQ(MonthsTaken([](auto m) { return IsAllowancePeriod(u"11001", m, false); }),
              "10911 10912 11001 11002");
    EXPECT_EQ(MonthsTaken([](auto m) { return IsAllowancePeriod(u"11002", m, false); }),
              "10911 10912 11001 11002");
    EXPECT_EQ(MonthsTaken([](auto m) { return IsDateInPeriod(u"11001", QString(m + "31"), true); }),
              "10912 11001");
    // 1100229 does not exist, as ROC 110 is no leap year, and real dates in the other months, such
    // as 1100129, are refused too.
    EXPECT_EQ(MonthsTaken([](auto m) { return IsDateInPeriod(u"11002", QString(m + "29"), false); }), "");

    // A month of 13 is merely outside the window, whereas letters, or a date without its day,
    // throw.
    EXPECT_FALSE(IsInFilingPeriod(u"11001", u"10913", false));
    EXPECT_THROW(IsInFilingPeriod(u"10912", u"109AB", false), EConvertError);
    EXPECT_THROW(IsDateInPeriod(u"10912", u"10912", false), EConvertError);
}

TEST(Period, InvoicesMayBeClaimedForTenYears) {
    // Kind 1 reaches one month further back than kind 2: 09912 still passes for 11001. Age is not
    // the sole limit, since 09704 is refused for 10001 after less than three years. In the last
    // case the empty period is reported before the unreadable invoice period.
    const std::tuple<QString, QString, QString, int> cases[] = {
        {"11001", "10001", "2", 0}, {"11001", "09912", "2", 2}, {"11001", "09912", "1", 0},
        {"11001", "09911", "1", 2}, {"11001", "11002", "1", 2}, {"10001", "09704", "1", 2},
        {"11001", "10913", "1", 1}, {"11001", "109AB", "1", 3}, {"", "109AB", "1", 4}};
    for (const auto& [period, invoicePeriod, kind, result] : cases) {
        EXPECT_EQ(CheckInvoicePeriod(period, invoicePeriod, kind), result)
            << invoicePeriod << " kind " << kind;
    }
}

TEST(Period, AuctionDates) {
    // The limit is not a plain age: 1011220 is refused eight years on, while 1030131 passes after
    // ten unless the narrow rule applies. A date of six characters yields no complaint here.
    const std::tuple<QString, QString, bool, QString> cases[] = {
        {"10912", "1091231", false, ""}, {"10912", "1100101", false, "1"}, {"10912", "1011220", false, "3"},
        {"10912", "110010", false, ""},  {"11302", "1030131", false, ""},  {"11302", "1030131", true, "2"}};
    for (const auto& [period, date, narrow, result] : cases) {
        EXPECT_EQ(CheckAuctionDate(period, date, narrow), result) << date;
    }
}

TEST(Period, RocDates) {
    // A year, a year and month, or a full date will do, with blanks around it. 1130229 is real
    // because ROC 113 is 2024.
    ExpectVerdicts(IsRocDate, {"113", "11302", " 1130229 "},
                   {"000", "11313", "1120229", "1130", "11A01", ""});
    support::Sandbox sandbox;
    EXPECT_EQ(GetRocTodayText(), "113年03月10日");
}

}  // namespace
}  // namespace common
