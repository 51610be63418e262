/*
 * Pins the arithmetic on amounts: zoned numbers, whose last character holds both a digit and the
 * sign, rounding, rates, grouping and check characters. Inputs sit at the edges, such as halves,
 * negative values, zero divisors and numbers beyond 64 bits, where floating point or overflow
 * would give a wrong amount unnoticed. Malformed fields must throw, so each form that is accepted
 * is listed beside its value.
 */
#include "common/amounts.h"
#include "common/exceptions.h"
#include "common/zoned_number.h"
#include "support/sandbox.h"

namespace common {
namespace {

using testing::ElementsAre;
using testing::ThrowsMessage;

TEST(ZonedNumber, ReadsEveryFormOfAField) {
    const std::pair<QString, int64_t> cases[] = {{"0001234{", 12340},
                                                 {"0001234}", -12340},
                                                 {"000123N", -1235},
                                                 {"00012345", 12345},
                                                 {"5", 5},
                                                 {"J", -1},
                                                 {"   ", 0},
                                                 {"", 0},
                                                 {"-15", -15},
                                                 {"-5", -5},
                                                 {"99999999999I", 999'999'999'999}};
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(ParseZonedNumber(text), value) << text;
    }
}

TEST(ZonedNumber, NeverTakesAMalformedFieldForANumber) {
    support::ScriptedPrompter prompter;
    // 9223372036854775808 is one more than int64_t holds, so overflow is refused like a stray
    // letter.
    for (const QString text :
         {"12.5", "0001234X", "123 ", "X", "-", "１２", "9223372036854775808", "99999999999999999999{"}) {
        EXPECT_THAT([&] { ParseZonedNumber(text); },
                    ThrowsMessage<ERtnIniErr>("資料內含\"" + text.toStdString() + "\":非數值資料型態！"));
    }
    EXPECT_TRUE(prompter.messages.empty());

    // Leading blanks before a signed number are the case that prompts as well as throws, hence the
    // check just above that nothing was shown so far.
    EXPECT_THROW(ParseZonedNumber(u"  12C"), ERtnIniErr);
    EXPECT_THAT(prompter.Texts(),
                ElementsAre("檔案內數值欄位:   12C ，含有非數值型態字元，請修正後再執行審核作業 !!"));
}

TEST(ZonedNumber, WritesWhatItReads) {
    EXPECT_EQ(FormatZonedNumber(0), "{");
    EXPECT_EQ(FormatZonedNumber(-10), "1}");
    EXPECT_EQ(FormatZonedNumber(123), "12C");
    // The range meets each final digit with both signs, so the whole sign table is covered.
    for (int64_t value = -25; value <= 25; ++value) {
        EXPECT_EQ(ParseZonedNumber(FormatZonedNumber(value)), value);
    }
}

TEST(ZonedNumber, ShapeTestsDifferOnTheDigitsBeforeTheSign) {
    const auto verdicts = [](QStringView text) {
        return std::array{CheckZonedNumber(text), IsSignedNumberText(text), HasZonedSign(text)};
    };
    EXPECT_THAT(verdicts(u"123A"), ElementsAre(true, true, true));
    // A lone sign character is still a number to two of the tests; CheckZonedNumber wants a digit
    // before it.
    EXPECT_THAT(verdicts(u"A"), ElementsAre(false, true, true));
    // HasZonedSign looks at the last character and ignores the blank in front.
    EXPECT_THAT(verdicts(u" 1}"), ElementsAre(false, false, true));
    for (const QString text : {"1234", "12S", ""}) {
        EXPECT_THAT(verdicts(text), ElementsAre(false, false, false)) << text;
    }
}

TEST(Amounts, RoundHalfAwayFromZero) {
    // 1.005 * 100 is slightly below 100.5 as a double but must still give 101. At 2^53 doubles
    // stop holding each whole number, so the correction must not move the value.
    const std::pair<double, int64_t> cases[] = {{2.5, 3},  {-2.5, -3},         {2.49, 2},
                                                {1e-7, 0}, {1.005 * 100, 101}, {0x1p53, 1LL << 53}};
    for (const auto& [value, rounded] : cases) {
        EXPECT_EQ(RoundOff(value), rounded) << value;
    }
    EXPECT_EQ(MulDivRound(10, 5, 100), 1);
    EXPECT_EQ(MulDivRound(-10, 5, 100), -1);
    EXPECT_EQ(MulDivRound(10, 5, -100), -1);
    // 50 / 105 is about 0.48 and 55 / 105 about 0.52, so the divisor's half lies between them.
    EXPECT_EQ(MulDivRound(10, 5, 105), 0);
    EXPECT_EQ(MulDivRound(11, 5, 105), 1);
    // The product is near 10^24, far beyond 64 bits, so it has to be held in something wider
    // before dividing.
    EXPECT_EQ(MulDivRound(999'999'999'999, 999'999'999'999, 999'999'999'999), 999'999'999'999);
    EXPECT_THROW(MulDivRound(1, 1, 0), platform::Error);
    EXPECT_THROW(RoundOff(1e30), platform::Error);
}

TEST(Amounts, NoCreditRateIsExact) {
    // 29 of 100 is 29, but 0.29 * 100 in doubles falls just short and would be cut to 28.
    EXPECT_EQ(CalcNoCreditRate(29, 0, 70, 1), 29);
    // 2 of 3 is 66.67, cut and not rounded. A zero total gives 0, and 5 of 4 is capped at 100.
    EXPECT_EQ(CalcNoCreditRate(1, 1, 1, 0), 66);
    EXPECT_EQ(CalcNoCreditRate(5, -5, 0, 0), 0);
    EXPECT_EQ(CalcNoCreditRate(5, 0, -1, 0), 100);
}

TEST(Amounts, AreGroupedInThousands) {
    EXPECT_EQ(FormatAmount(0), "0");
    EXPECT_EQ(FormatAmount(-123456), "-123,456");
    EXPECT_EQ(FormatAmount(1000000), "1,000,000");
    // The second argument is the number of decimals held in the integer; a trailing zero is
    // dropped.
    EXPECT_EQ(FormatAmount(-123450, 2), "-1,234.5");
    EXPECT_EQ(FormatAmount(-5, 2), "-0.05");
}

TEST(Amounts, CheckCharacterSumsAllTexts) {
    // Digits count as themselves and A as 10, so 10 + 1 = 11, which is B.
    EXPECT_EQ(CalcCheckChar({"A1"}), "B");
    EXPECT_EQ(CalcCheckChar({"z", "+%-. $/中"}), "W");  // 35 + 33 = 36 + 32
}

}  // namespace
}  // namespace common
