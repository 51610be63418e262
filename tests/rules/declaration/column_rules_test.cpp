/*
 * Holds the rules for the declaration's boxes against worked amounts: the tax tolerances, the
 * check of each box, the declaration built from statistics and the claims in boxes 105 and 109.
 * Small helpers turn maps of box to amount into Columns and back, so a case names just the boxes
 * it is about. The random test joins the parts: what BuildDeclarationFromStat and RecalcTaxFields
 * write has to pass CheckDeclarationColumns. A change to a formula on one side therefore needs the
 * same change on the other.
 */
#include "rules/declaration/column_rules.h"

#include <random>

#include "common/layouts/declaration.h"
#include "rules/declaration/cross_checks.h"
#include "rules/declaration/from_statistics.h"
#include "rules/declaration/settlement.h"
#include "rules/declaration/tolerance.h"
#include "support/printers.h"

namespace rules {
namespace {

using database::Statistics;
using database::StatRow;
using Amounts = std::map<int, int64_t>;
using enum FormKind;

// Percentages in the order of the rate codes, counted from 0: code 3 stands at 2 %, so the sale of
// 1000 with special rate 3 further down bears a tax of 20.
constexpr TaxRates kRates = {5, 25, 15, 2, 1, 5, 5, 6, 0, 2};

// The taxpayer is A, the number that Row gives its rows. A row moved to another BAN, as `branch`
// is below, counts in the group but not among A's own statistics.
DeclarationFacts Facts(const std::vector<StatRow>& rows = {}, const QString& PAID_MK = "0") {
    const Statistics group(rows);
    return {{.BAN = "A", .PAID_MK = PAID_MK, .TOHEAD_MK = "Y"}, kRates, group, group.Of("A")};
}

Columns Make(const Amounts& amounts) {
    Columns columns;
    for (const auto& [box, amount] : amounts) {
        columns[box] = amount;
    }
    return columns;
}

// Leaves out the boxes at 0, so a box that was filled by mistake shows as an extra entry in the
// comparison.
Amounts NonZero(const Columns& columns) {
    Amounts amounts;
    for (int box = 0; box < Columns::kCount; ++box) {
        if (columns[box] != 0) {
            amounts[box] = columns[box];
        }
    }
    return amounts;
}

StatRow Row(const QString& format, const QString& levy, const QString& deduction, database::StatSums sums,
            const QString& specialRate = "", const QString& customs = "") {
    return {"A", format, levy, deduction, specialRate, customs, "", sums};
}

TEST(Boxes, CoverEveryAmountOfTheDeclarationFileInItsWidth) {
    for (const Box& box : AllBoxes()) {
        EXPECT_EQ(common::kDeclarationLayout.FieldByName(box.column).Size, box.width) << box.number;
    }
    // Box 50 is the one box that the file holds as plain digits.
    EXPECT_EQ(std::ranges::count_if(common::kDeclarationLayout.FieldDefs(), common::IsZoned) + 1,
              std::ssize(AllBoxes()));
}

TEST(Tolerance, EachTestLeansItsOwnWay) {
    struct Case {
        int tolerance;
        int64_t amount;
        int64_t tax;
        const char* passes;  // Input, Output, Either side, Difference, Rounded.
    };
    // 5 % of 1000 is 50. At a tolerance of 5, a tax of 55 passes everywhere, 56 only as output
    // tax, which may be too high, and 40 only as input tax, which may be too low. 5 % of 1009 is
    // 50.45, so 45 is 5.45 short and passes as Rounded only because that test compares with 50. On
    // 3980000 the tax is 199000, and an excess of exactly 1000 still passes three tests; with the
    // amount one lower the excess is 1000.05 and Output alone accepts it.
    const Case cases[] = {
        {5, 1000, 55, "IOEDR"},        {5, 1000, 56, ".O..."},   {5, 1000, 40, "I...."},
        {100, 1000, 60, "IOEDR"},      {5, 1009, 45, "I...R"},   {5, 9, 0, "IOEDR"},
        {100, 1000, 0, "IO.DR"},       {100, -1000, 0, ".O.DR"}, {5, 3980000, 200000, "IOE.."},
        {5, 3979999, 200000, ".O..."},
    };
    for (const Case& c : cases) {
        std::string passes = "IOEDR";
        int index = 0;
        // The order must be that of the letters in IOEDR, since the index alone ties a test to its
        // letter.
        for (const auto test : {InputTaxWithinTolerance, OutputTaxWithinTolerance, TaxWithinTolerance,
                                TaxDiffWithinTolerance, RoundedTaxWithinTolerance}) {
            passes[index] = test(c.tolerance, c.amount, c.tax, 5) ? passes[index] : '.';
            ++index;
        }
        EXPECT_EQ(passes, c.passes) << c.amount << " " << c.tax;
    }
}

TEST(ColumnRules, FindTheWrongBox) {
    struct Case {
        ColumnCheck check;
        Amounts amounts;
        std::vector<int> codes;
    };
    // Limits the check to one box, so that the amounts of a case need not add up in the others.
    const auto only = [](FormKind kind, int box) { return ColumnCheck{.kind = kind, .column = box}; };
    // Box 111 takes what box 101 exceeds box 110 by, 100 - 30 = 70, and box 112 the reverse, so 69
    // is wrong in either. In box 113, 5 % of 1010 is 50.5, rounded to 51, and the 7 of box 47
    // makes 58. Box 114 is the smaller of 112 and 113, and box 115 is what 114 leaves of 112: 100
    // - 40 = 60, not 61. Box 51 is 71 % of 50, which is 35.5, so 35 is too low.
    const Case cases[] = {
        {{Form401}, {}, {}},
        {{Form401}, {{1, 1000}, {2, 50}}, {21, 22}},
        {{Form401}, {{51, 1}}, {51}},
        {{Form401}, {{106, 5}}, {kBox106NotZero}},
        {{Form401, false}, {{106, 5}, {111, 9}}, {}},
        {only(Form401, 10), {{9, 1000}, {10, 56}}, {10}},
        {{.consolidated = true, .column = 10}, {{9, 1000}, {10, 56}}, {}},
        {only(Form401, 22), {{21, 1000}, {22, 50}}, {22}},
        {only(Form401, 22), {{21, 1000}, {22, 51}}, {}},
        {only(Form401, 29), {{28, 1000}, {29, 151}}, {29}},
        {only(Form401, 111), {{101, 100}, {110, 30}, {111, 69}}, {111}},
        {only(Form401, 112), {{101, 30}, {110, 100}, {112, 69}}, {112, 112}},
        {only(Form401, 113), {{23, 1010}, {47, 7}, {112, 9}, {113, 58}}, {}},
        {only(Form401, 113), {{23, 1010}, {47, 7}, {112, 9}, {113, 57}}, {113}},
        {only(Form401, 114), {{112, 100}, {113, 100}, {114, 101}}, {114}},
        {only(Form401, 114), {{112, 100}, {113, 40}, {114, 41}}, {114}},
        {only(Form401, 115), {{112, 100}, {114, 40}, {115, 61}}, {115}},
        {only(Form403, 50), {{21, 71}, {24, 29}, {25, 100}, {50, 3}}, {}},
        {only(Form403, 50), {{24, 29}, {25, 29}, {50, 99}}, {50}},
        {only(Form403, 50), {{21, -50}, {24, 29}, {25, -21}}, {50}},
        {only(Form403, 50), {{21, 71}, {25, 71}, {50, 1}}, {50}},
        {only(Form403, 51), {{45, 50}, {50, 29}, {51, 35}}, {51}},
        {{.kind = Form403, .proportional = false, .column = 51}, {{45, 50}, {51, 7}}, {}},
        {{.kind = Form403, .proportional = false, .column = 51}, {{51, 7}}, {51, 51}},
        {only(Form403, 59), {{58, 100}, {59, 5}}, {59, 59}},
        {only(Form403, 75), {{74, 1000}, {75, 51}}, {75}},
        {only(Form403, 76), {{50, 25}, {75, 50}, {76, 12}}, {}},
        {only(Form403, 76), {{50, 25}, {75, 50}, {76, 14}}, {76}},
        {only(Form403, 109), {{109, -1}}, {109}},
        {{Form404}, {{50, 100}}, {}},
        {{Form404}, {{25, 1}, {50, 50}}, {kRuleFailed, kRuleFailed}},
        {{Form404}, {{52, 100}, {53, 31}, {65, 100}, {66, 31}}, {53, 111}},
        {{Form404}, {{52, 100}, {53, 25}, {65, 100}, {66, 24}, {111, 24}}, {66, kRuleFailed, kRuleFailed}},
        {{Form404}, {{69, 1000}, {70, 26}, {74, 1000}, {76, 26}, {111, 26}}, {70}},
    };
    for (const Case& c : cases) {
        // A code can stand twice, as 112 does, so the order and the number of the codes count as
        // well.
        EXPECT_EQ(CodesOf(CheckDeclarationColumns(Facts(), c.check, Make(c.amounts))), c.codes)
            << "case " << &c - cases;
    }
    EXPECT_EQ(CheckDeclarationColumns(Facts(), {Form401}, Make({{106, 5}})).at(0).message,
              "申報書[A.TET_U]401申報書[106欄]金額應為零！\r請釐正申報書檔，再行審核！");
}

TEST(ColumnRules, LetTheStatisticsVouchForABox) {
    // The amount includes its tax: 1050 holds 1000 and 50 of tax. With the 50 of the plain row
    // this makes the 100 expected in box 6.
    StatRow included = Row("35", "1", "", {.SAMT = 1050});
    included.INCLUDE_TAX = "1";
    // Counts in a consolidated check alone: box 7 is then 70 + 30 = 100, otherwise A's own 70. The
    // 70 of the ZT row is not added to it.
    StatRow branch = Row("31", "2", "", {.ZAMT = 30}, "", "1");
    branch.BAN = "B";
    const DeclarationFacts facts =
        Facts({Row("35", "1", "", {.TAX = 50}), included, Row("33", "1", "", {.TAX = 900}),
               Row("31", "2", "", {.ZAMT = 70}, "", "1"), Row("ZT", "", "", {.ZAMT = 70}, "", "1"), branch},
              "1");
    const auto passes = [&facts](int box, int64_t amount, bool consolidated = false) {
        const ColumnCheck check{.consolidated = consolidated, .column = box};
        // 5 % of the 90000 in box 5 is 4500, so 100 in box 6 can pass only through the statistics.
        return CheckDeclarationColumns(facts, check, Make({{5, 90000}, {box, amount}})).empty();
    };
    EXPECT_TRUE(passes(6, 100));
    EXPECT_FALSE(passes(6, 99));
    EXPECT_TRUE(passes(18, 900));
    EXPECT_FALSE(passes(18, 901));
    EXPECT_TRUE(passes(7, 70));
    EXPECT_FALSE(passes(7, 70, true));
    EXPECT_TRUE(passes(7, 100, true));
}

TEST(BuildDeclarationFromStat, FillsEveryKindOfBox) {
    // Returns are taken off: 7000 - 1000 leaves 6000 in box 21, and 20000 + 400 - 2000 leaves
    // 18400 in box 44. The 1100 of row ZT repeats that of row 35 and enters box 15 alone. The
    // ratio in box 50 is the 1900 of levy 3 plus the 1000 at the special rate, over the 10000 of
    // box 25.
    const Statistics statistics({
        Row("31", "1", "", {.SAMT = 7000, .TAX = 350}),
        Row("34", "1", "", {.SAMT = 1000, .TAX = 50}),
        Row("35", "2", "", {.ZAMT = 1100}, "", "2"),
        Row("32", "3", "", {.XAMT = 1900}),
        Row("37", "1", "", {.SAMT = 1000, .TAX = 20}, "3"),
        Row("21", "1", "1", {.SAMT = 20000, .TAX = 1000}),
        Row("25", "1", "2", {.SAMT = 4000, .TAX = 200}),
        Row("29", "1", "1", {.SAMT = 2000, .TAX = 100}),
        Row("22", "1", "3", {.SAMT = 100, .TAX = 5}),
        Row("28", "3", "4", {.XAMT = 60}),
        Row("AU", "", "1", {.SAMT = 400, .TAX = 20}),
        Row("ZT", "", "", {.ZAMT = 1100}, "", "2"),
    });
    // The ratio is exactly 29 %, which floating point would cut to 28.
    const Amounts expected = {
        {1, 7000},  {2, 350},   {12, 1900},  {15, 1100},  {17, 1000},  {18, 50},    {21, 6000},
        {22, 300},  {23, 1100}, {24, 1900},  {25, 10000}, {28, 20000}, {29, 1000},  {34, 4000},
        {35, 200},  {36, 400},  {37, 20},    {40, 2000},  {41, 100},   {44, 18400}, {45, 920},
        {46, 4000}, {47, 200},  {48, 18505}, {49, 4060},  {50, 29},    {51, 795},   {56, 1000},
        {57, 20},   {65, 1000}, {66, 20},    {73, 60},    {101, 300},  {104, 20},   {106, 320},
        {107, 795}, {110, 795}, {112, 475},  {113, 255},  {114, 255},  {115, 220},  {117, 22165},
    };
    // Box 51 is 71 % of 920 + 200, that is 795.2, cut to 795. The tax due is 300 + 20 = 320, so
    // box 112 holds 795 - 320 = 475. Box 113 is 5 % of 1100 plus 200, which is 255; being the
    // smaller, it goes into box 114 and leaves 220 for box 115.
    EXPECT_EQ(NonZero(BuildDeclarationFromStat(Form403, statistics, kRates)), expected);
    // Without sales the ratio has nothing to divide by, and each box must stay 0.
    EXPECT_EQ(BuildDeclarationFromStat(Form403, {}, kRates), Columns());
}

/// Sales and purchases of random sizes, many of them 0, with returns that often outweigh them.
std::vector<StatRow> RandomStatistics(FormKind kind, std::mt19937& random) {
    const auto amount = [&random] { return random() % 2 == 0 ? 0 : static_cast<int64_t>(random() % 100000); };
    std::vector<StatRow> rows;
    const auto addTaxed = [&](const QString& format, const QString& deduction, int rateCode = kGeneralRate) {
        const int64_t net = amount();
        // The tax follows from the net amount, so a failure later points to the settlement and not
        // to a row whose tax is off.
        rows.push_back(Row(format, "1", deduction, {.SAMT = net, .TAX = PercentOf(net, kRates[rateCode])},
                           rateCode == kGeneralRate ? "" : QString::number(rateCode)));
    };
    if (kind != Form401) {
        for (const int rateCode : {kHostessVenueRate, kCoreFinanceRate, kBankingRate}) {
            addTaxed("37", "", rateCode);
        }
    }
    // Form 404 gets rows of format 37 alone, Form 401 none of them, and Form 403 both kinds. The
    // amounts of levy 3 below are likewise 0 except for Form 403.
    if (kind == Form404) {
        return rows;
    }
    for (const char* format : {"31", "32", "33"}) {
        addTaxed(format, "");
        rows.push_back(Row(format, "2", "", {.ZAMT = amount()}, "", "1"));
        rows.push_back(Row(format, "3", "", {.XAMT = kind == Form403 ? amount() : 0}));
    }
    for (const char* format : {"21", "23", "28"}) {
        addTaxed(format, "1");
        addTaxed(format, "2");
    }
    return rows;
}

TEST(Settlement, AlwaysPassesTheColumnRules) {
    // A fixed seed repeats the same rows in each run, so the round printed on a failure can be run
    // again.
    std::mt19937 random(1);
    for (int round = 0; round < 600; ++round) {
        const FormKind kind = std::array{Form401, Form403, Form404}[round % 3];
        const DeclarationFacts facts = Facts(RandomStatistics(kind, random));
        Columns columns = BuildDeclarationFromStat(kind, facts.own, kRates);
        // The rules report an amount in box 51 of Form 401, as in the case {51, 1} above, so the
        // box is cleared before the check.
        if (kind == Form401) {
            columns[51] = 0;
        }
        ASSERT_THAT(CodesOf(CheckDeclarationColumns(facts, {kind}, columns)), testing::IsEmpty()) << round;

        if (kind != Form404) {
            // Half of the time the credit carried over balances the tax exactly.
            columns[108] = round % 2 == 0 ? columns[111] : static_cast<int64_t>(random() % 5000);
            // Has to follow the change of box 108, which the boxes after it depend on. If 200 of
            // tax remained and 200 is carried over, neither tax to pay nor a credit is left.
            RecalcTaxFields(kind, columns, kRates);
            ASSERT_THAT(CodesOf(CheckDeclarationColumns(facts, {kind}, columns)), testing::IsEmpty())
                << round;
        }
    }
}

TEST(AdjustmentClaims, AreHeldAgainstTheFileAndTheRefunds) {
    using enum AdjustmentFile;
    // The claim holds box 105, box 109 and the adjustment, in this order. A positive adjustment
    // belongs in box 105, a negative one without its sign in box 109, where refunds are added: 70
    // + 30 = 100, so 90 is wrong. A malformed file is reported even when all three are 0.
    struct Case {
        bool refundOf70;
        AdjustmentFile file;
        AdjustmentClaim claim;
        const char* piece;  // Null when all agrees.
    };
    const Case cases[] = {
        {false, Missing, {}, nullptr},
        {false, Missing, {0, 5, 0}, "則[109欄]的金額( 5 )需等於 0。"},
        {false, Missing, {9, 0, 0}, "[105欄]金額(9)大於 0"},
        {false, Malformed, {}, "(AT07)的內容格式有誤"},
        {false, Present, {9, 0, 9}, nullptr},
        {false, Present, {0, 0, 9}, "[105欄]金額(0) 應等於\"稅額調整表\"之調整稅額值( 9 )。"},
        {false, Present, {0, 30, -30}, nullptr},
        {false, Present, {0, 29, -30}, "檔之調整稅額值( 30 )。"},
        {true, Missing, {0, 69, 0}, "檔之合計值( 70 )。"},
        {true, Present, {0, 100, -30}, nullptr},
        {true, Present, {0, 90, -30}, "( 70 )與\"稅額調整表\"檔之調整稅額值( 30 )的總合。"},
    };
    const DeclarationFacts refunded = Facts({Row("98", "1", "", {.REAMT = 70})});
    for (const Case& c : cases) {
        const QString text = Chk109And105WithT07_T04(c.refundOf70 ? refunded : Facts(), c.claim, c.file);
        EXPECT_TRUE(c.piece ? text.contains(c.piece) : text.isEmpty()) << &c - cases << text.toStdString();
    }
    // With a PAID_MK of 2 nothing is compared, not even against a malformed file.
    EXPECT_EQ(Chk109And105WithT07_T04(Facts({}, "2"), {9, 9, 0}, Malformed), "");
    // Both boxes are wrong here, and both complaints come back in one text.
    EXPECT_EQ(Check109And105WithAdjuTaxAndRefundTotal(refunded, {1, 90, -30}),
              "\r\n[105欄]金額應為零！\r\n[109欄]金額(90)應為稅額調整表之調整稅額值( 30 )！");
    EXPECT_EQ(Check109And105FromT07_T04(refunded, {0, 100, -30}), "");
    EXPECT_TRUE(Check109And105FromT07_T04(refunded, {0, 90, -30}).contains("外籍旅客值( 70 )"));
}

}  // namespace
}  // namespace rules
