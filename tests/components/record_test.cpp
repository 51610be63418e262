/*
 * Tests the path of a value out of a stored line and back into one. Fields and records interpret
 * text by a field definition without copying it, and the builder pads, cleans and joins values
 * into a line. The stored forms are the same in both directions: fill characters, a hidden decimal
 * point, and a sign carried by the last character.
 */
#include "components/record_builder.h"
#include "record_fixtures.h"
#include "support/sandbox.h"

namespace components {
namespace {

constexpr TParsingFieldDef kSigned{.Size = 12,
                                   .FieldType = FieldKind::Integer,
                                   .Alignment = FieldAlignment::Right,
                                   .FillChar = u'0',
                                   .SignBit = true};
constexpr TParsingFieldDef kPrice{.FieldName = "PRICE",
                                  .Size = 8,
                                  .FieldType = FieldKind::Decimal,
                                  .Alignment = FieldAlignment::Right,
                                  .FillChar = u'0',
                                  .Percision = 2,
                                  .SignBit = true};

TEST(ParsingField, ReadsTextByTheRulesOfItsDefinition) {
    // With SignBit the last character can hold both a digit and the minus: M is 4, so 123M reads
    // -1234, and ! is 0. An unknown one such as } stays as text. Fill is stripped on the side
    // where the alignment puts it, so the left-aligned 100500 loses its trailing zeros.
    const struct {
        TParsingFieldDef def;
        const char16_t* stored;
        const char* text;
    } cases[] = {
        {{}, u" ab  ", " ab"},
        {{.AutoFilterFillChar = false}, u"\"ab \"", "ab "},
        {{}, u"\"", ""},
        {kSigned, u"0000000000", "0"},
        {kSigned, u"000000123M", "-1234"},
        {kSigned, u"000000012!", "-120"},
        {kSigned, u"000000012}", "12}"},
        {kPrice, u"00012345", "123.45"},
        {kPrice, u"00000005", "0.05"},
        {kPrice, u"0000000N", "-0.05"},
        {{.FieldType = FieldKind::Decimal, .FillChar = u'0'}, u"100500", "1005"},
    };
    for (const auto& [def, stored, text] : cases) {
        EXPECT_EQ(TParsingField(def, stored).AsString(), text);
    }
}

TEST(ParsingField, ConvertsNumbersExactly) {
    EXPECT_EQ(TParsingField(kSigned, u"999999999999").AsInteger(), 999'999'999'999);
    EXPECT_EQ(TParsingField(kSigned, u"000000000-57").AsInteger(), -57);
    EXPECT_EQ(TParsingField(kSigned, u"            ").ToInteger(), 0);
    // R is a negative 9, so the stored value is -0.29; AsCurrency counts in ten-thousandths, which
    // gives -2900.
    EXPECT_EQ(TParsingField(kPrice, u"0000002R").AsCurrency(), -2900);
    // None of these is a number to the field, the last because it exceeds 64 bits. ToInteger
    // reports that as no value, AsInteger as 0.
    for (const char16_t* bad : {u"00012A", u"1.5", u"1 2", u"１２", u"99999999999999999999"}) {
        EXPECT_EQ(TParsingField(kSigned, bad).ToInteger(), std::nullopt);
        EXPECT_EQ(TParsingField(kSigned, bad).AsInteger(), 0);
    }
}

TEST(ParsingField, ReadsBooleans) {
    for (const QString text : {"y", "True", "是", "對", "N", "Yes", ""}) {
        // Yes reads as false although y reads as true.
        const bool expected = text != "N" && text != "Yes" && !text.isEmpty();
        EXPECT_EQ(TParsingField({}, text).AsBoolean(), expected) << text;
    }
}

TEST(Record, FieldsAreViewsAndShortLinesReadEmpty) {
    // Needs a name of its own: the record only views this text, as the pointer comparison below
    // proves.
    const QString line = "A1茶葉";
    const Record record(kStock, QStringView(line));
    EXPECT_EQ(record["NAME"].PlainText().data(), line.constData() + 2);
    EXPECT_EQ(record[QString("NAME")].AsString(), "茶葉");
    // AMOUNT starts at position 6 and the line ends after 4, so it reads empty instead of failing.
    EXPECT_EQ(record[kStock["AMOUNT"]].PlainText(), u"");
    EXPECT_EQ(FailureOf([&] { record["name"]; }), "錯誤的欄位名稱\"name\".");
    EXPECT_EQ(FailureOf([&] { record.FieldByNumber(3); }), "錯誤的欄位編號\"3\".");
}

TEST(Record, SplitsColumnsAndHonoursOnlyCompleteQuoting) {
    // Missing columns read empty and surplus ones are ignored. A quote inside or left open is
    // ordinary text. Reading "open|14" as one quoted column would leave two columns for three
    // fields, so its bar separates.
    const std::pair<const char*, QStringList> cases[] = {
        {"a|b", {"a", "b", ""}},
        {"a||c|d", {"a", "", "c"}},
        {R"("a|""x"|b|"")", {"a|\"x", "b", ""}},
        {R"(14" TV|"open|c)", {"14\" TV", "\"open", "c"}},
        {R"("open|14"|"c")", {"\"open", "14\"", "c"}},
        {R"("A" brand|b|c)", {"\"A\" brand", "b", "c"}},
    };
    for (const auto& [line, columns] : cases) {
        const Record record(kDelimitedStock, line);
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(record.FieldByNumber(column).PlainText(), columns[column]) << line;
        }
    }
    // What the row checks count: an empty column stands before, between and after separators.
    for (const auto& [line, count] : {std::pair{"", 1}, {"|", 2}, {"a|", 2}, {"|a||", 4}, {"a|b|c", 3}}) {
        EXPECT_EQ(Record(kDelimitedStock, line).ColumnCount(), count) << line;
    }
}

TEST(RecordBuilder, PadsButNeverCutsOrLetsAValueBreakTheLine) {
    EXPECT_EQ(RecordBuilder(kStock).Line(), "      000000000000");
    // ABC is kept whole in a field of 2, which pushes the rest one place right; the line break
    // becomes a blank.
    EXPECT_EQ(RecordBuilder(kStock).Set("CODE", "ABC").Set("NAME", "茶\n").Set("AMOUNT", 15).Line(),
              "ABC茶   000000000015");
    // In delimited form outer blanks go, ideographic ones too, and a bar in the value becomes a
    // full-width one so that it cannot split the column. AMOUNT keeps its zeros because its column
    // form is Padded.
    EXPECT_EQ(RecordBuilder(kDelimitedStock).Set("CODE", "A ").Set("NAME", "　x|y\r\nz　").Line(),
              "A|x｜y  z|000000000000");
}

TEST(RecordBuilder, CountsTwoColumnsForChineseWhenAsked) {
    // Static, so the lambda can use it without a capture.
    static constexpr auto kFields =
        DefineFields({{"L", 6}, {"R", 6, FieldKind::String, FieldAlignment::Right}});
    const auto line = [](LayoutOptions options) {
        return RecordBuilder(RecordLayout(kFields, options)).Set("L", "茶葉").Set("R", "咖啡").Line();
    };
    EXPECT_EQ(line({}), "茶葉      咖啡");
    // Each value now counts as four columns, so two blanks fill each field of six and four stand
    // between them.
    EXPECT_EQ(line({.padByDisplayWidth = true}), "茶葉    咖啡");
}

TEST(RecordBuilder, HidesTheDecimalPointAndKeepsTheWidth) {
    static constexpr auto kFields = DefineFields({kPrice});
    const RecordLayout layout(kFields);
    // Surplus decimals are cut, not rounded: 12.509 gives 1250. Text without a point counts as
    // already stored, while the number 12 below is scaled to 1200.
    for (const char* price : {"12.5", "12.50", "12.509", "00001250"}) {
        EXPECT_EQ(RecordBuilder(layout).Set("PRICE", price).Line(), "00001250");
    }
    EXPECT_EQ(RecordBuilder(layout).Set("PRICE", 12).Line(), "00001200");
    // 0.29 times 100 is slightly below 29 in binary floating point, so plain truncation would give
    // 28.
    EXPECT_EQ(RecordBuilder(layout.WithDelimited(true)).SetValue(layout["PRICE"], 0.29).Line(), "29");
}

}  // namespace
}  // namespace components
