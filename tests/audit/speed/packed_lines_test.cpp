#include "audit/invoices/speed/packed_lines.h"

namespace audit {
namespace {

// Made-up lines: a clean purchase, then the same line with one character changed in a field of each kind.
constexpr std::string_view kPurchase =
    "211234123450000003113021234567587654322AB00280521000000224360100000112181        ";
static_assert(kPurchase.size() == PackedLines::kLength);

std::string With(std::string_view line, int place, std::string_view characters) {
    return std::string(line).replace(place, characters.size(), characters);
}

struct PackingCase {
    std::string line;
    bool keptWhole;
};

TEST(PackedLines, GiveBackEveryLineAsItWasAndKeepWholeOnlyThoseThatDoNotFit) {
    const PackingCase cases[] = {
        {std::string(kPurchase), false},
        {std::string(PackedLines::kLength, ' '), false},
        {std::string(PackedLines::kLength, '9'), false},
        {With(kPurchase, 39, "zq"), false},        // the track, in bytes, takes any letters
        {With(kPurchase, 61, "F"), false},         // a voided number's levy type
        {With(kPurchase, 78, "5A9"), false},       // rate, summary mark and customs mode
        {With(kPurchase, 23, "        "), false},  // a blank buyer
        {With(kPurchase, 0, "X"), true},           // a letter where a digit stands, at the start
        {With(kPurchase, 38, "-"), true},          // just before the track
        {With(kPurchase, 41, "A"), true},          // just after it: another voucher's number
        {With(kPurchase, 60, "+"), true},          // just before the levy type
        {With(kPurchase, 62, "~"), true},          // just after it
        {With(kPurchase, 77, "x"), true},          // the last packed place
        {With(kPurchase, 31, "AB12"), true},       // a customs certificate's letters
        {std::string(PackedLines::kLength, '\x7F'), true},
    };
    PackedLines lines(2);  // fewer than it is given, so that it must grow
    for (const PackingCase& packing : cases) {
        lines.Add(packing.line.data());
    }
    lines.Finish();
    ASSERT_EQ(lines.Count(), std::ssize(cases));
    for (int index = 0; index < lines.Count(); ++index) {
        SCOPED_TRACE(cases[index].line);
        EXPECT_EQ(lines.KeptWhole(index), cases[index].keptWhole);
        const auto bytes = lines.Line(index);
        EXPECT_EQ(std::string_view(bytes.data(), bytes.size()), cases[index].line);
        std::array<char16_t, PackedLines::kLength> units{};
        lines.Unpack(index, units.data());
        EXPECT_EQ(QStringView(units.data(), units.size()), QString::fromLatin1(cases[index].line));
        std::string characters;
        for (int place = 0; place < PackedLines::kLength; ++place) {
            characters += lines.At(index, place);
        }
        EXPECT_EQ(characters, cases[index].line);
    }
}

TEST(PackedLines, TellPackedLinesTheSameOnlyWhenEveryCharacterIs) {
    const std::string whole = With(kPurchase, 41, "A");
    PackedLines lines(6);
    for (const std::string& line : {std::string(kPurchase), std::string(kPurchase), With(kPurchase, 80, "1"),
                                    With(kPurchase, 0, "3"), whole, whole}) {
        lines.Add(line.data());
    }
    EXPECT_TRUE(lines.SamePacked(0, 1));
    EXPECT_FALSE(lines.SamePacked(0, 2));  // a byte of its own
    EXPECT_FALSE(lines.SamePacked(0, 3));  // a half byte
    EXPECT_FALSE(lines.SamePacked(4, 5));  // kept whole, each in a place of its own
}

}  // namespace
}  // namespace audit
