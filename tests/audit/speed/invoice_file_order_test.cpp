#include "audit/invoices/speed/invoice_file_order.h"

#include <random>

#include "audit/invoices/speed/packed_lines.h"
#include "audit/invoices/speed/record_workers.h"

namespace audit {
namespace {

constexpr int kFrom = 3;
constexpr int kLength = 42;

/// The order spelt out: texts compared character by character with a-z as A-Z, then line numbers as text.
std::vector<int> PlainOrder(const std::vector<std::u16string>& lines) {
    const auto folded = [](const std::u16string& line) {
        std::u16string text = line.substr(kFrom, kLength);
        for (char16_t& unit : text) {
            unit = unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
        }
        return text;
    };
    std::vector<int> order(lines.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::sort(order, [&](int a, int b) {
        return std::pair(folded(lines[a]), std::to_string(a + 1)) <
               std::pair(folded(lines[b]), std::to_string(b + 1));
    });
    return order;
}

/// As the decoded text of a file that is not ASCII holds them.
std::vector<int> TextOrderOf(const std::vector<std::u16string>& lines) {
    std::u16string buffer;
    for (const std::u16string& line : lines) {
        buffer += line + u'\n';
    }
    const int stride = kFrom + kLength + 1;
    return SortedOrder(FixedLines<char16_t>{buffer.data(), static_cast<int>(lines.size()), stride}, kFrom,
                       kLength);
}

/// As a file of ASCII holds them: each text at the end of an invoice line, where the sort reads it. Most
/// texts leave a letter or a sign where a digit is packed, so that lines kept whole and packed lines mix.
std::vector<int> PackedOrderOf(const std::vector<std::u16string>& lines) {
    constexpr int kTextStart = PackedLines::kLength - kLength;
    PackedLines packed;
    for (const std::u16string& line : lines) {
        std::array<char, PackedLines::kLength> invoice{};
        std::ranges::fill(invoice, '0');
        std::ranges::transform(line.substr(kFrom, kLength), invoice.begin() + kTextStart,
                               [](char16_t unit) { return static_cast<char>(unit); });
        packed.Add(invoice.data());
    }
    packed.Finish();
    return SortedOrder(packed, kTextStart, kLength);
}

/// Lines drawn from `alphabet`, each also written again with other case and as an exact repeat, so that
/// folded ties and line numbers beyond 9 decide some of the order.
std::vector<std::u16string> RandomLines(std::u16string_view alphabet, int count, int varying) {
    std::mt19937 random(count);
    std::vector<std::u16string> lines;
    for (int i = 0; i < count; ++i) {
        std::u16string line(kFrom + kLength, u'0');
        for (int place = 0; place < varying; ++place) {
            line[kFrom + place] = alphabet[random() % alphabet.size()];
        }
        lines.push_back(line);
        if (i % 7 == 0) {
            std::ranges::transform(line, line.begin(), [](char16_t unit) {
                return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
            });
            lines.push_back(line);
            lines.push_back(line);
        }
    }
    return lines;
}

/// Lines of `fill` that agree but in their last place, where a key that holds the leading places cannot look.
std::vector<std::u16string> LastPlaceOnly(std::u16string_view alphabet, int count, char16_t fill = u'B') {
    std::vector<std::u16string> lines;
    for (int i = 0; i < count; ++i) {
        lines.emplace_back(kFrom + kLength, fill).back() = alphabet[i % alphabet.size()];
    }
    return lines;
}

/// Digits and blanks that a few lines share up to more places than a key holds, and that then differ.
std::vector<std::u16string> SharedLongPrefixes(int count) {
    constexpr std::u16string_view kDigitsAndBlank = u" 0123456789";
    constexpr int kShared = kLength - 12;
    std::mt19937 random(count);
    const auto drawn = [&](std::u16string& line, int from, int end) {
        for (int place = from; place < end; ++place) {
            line[kFrom + place] = kDigitsAndBlank[random() % kDigitsAndBlank.size()];
        }
    };
    std::vector<std::u16string> prefixes(3, std::u16string(kFrom + kLength, u'0'));
    std::ranges::for_each(prefixes, [&](std::u16string& prefix) { drawn(prefix, 0, kShared); });
    std::vector<std::u16string> lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back(prefixes[i % prefixes.size()]);
        drawn(lines.back(), kShared, kLength);
    }
    return lines;
}

TEST(InvoiceFileOrder, IsThatOfTheFoldedTextsThenOfTheLineNumbersAsText) {
    const std::u16string_view printable = u" !09:AZ[`az{~";
    struct Case {
        const char* name;
        std::vector<std::u16string> lines;
    };
    const Case cases[] = {
        {"line 10 before line 2", std::vector<std::u16string>(12, std::u16string(kFrom + kLength, u'A'))},
        {"few characters, many ties", RandomLines(u"AbC", 3000, 8)},
        {"more places than a key holds", RandomLines(printable, 3000, kLength)},
        {"digits and blanks, as packed lines hold them", RandomLines(u" 0123456789", 3000, kLength)},
        {"packed lines alike beyond what a key holds", SharedLongPrefixes(3000)},
        {"all alike up to the last place", LastPlaceOnly(u"aZzA", 300)},
        {"digits alike up to the last place", LastPlaceOnly(u"9 05", 300, u'0')},
        {"one line", {std::u16string(kFrom + kLength, u'x')}},
        {"no line", {}},
    };
    // Also with the lines and the sort's buckets shared out over several threads, as in a large file.
    for (const std::optional<WorkSplit> split :
         {std::optional<WorkSplit>(), std::optional(WorkSplit{5, 1})}) {
        SetWorkSplitForTesting(split);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + std::string(split ? " in threads" : ""));
            EXPECT_EQ(PackedOrderOf(c.lines), PlainOrder(c.lines));
            EXPECT_EQ(TextOrderOf(c.lines), PlainOrder(c.lines));
        }
    }
    SetWorkSplitForTesting(std::nullopt);
}

TEST(InvoiceFileOrder, CharactersBeyondOneByteAreOrderedByTheirCodes) {
    // U+00FF is the highest that a key tells apart; U+0100, U+4E00 and U+FF21 must leave it to the text.
    const std::vector<std::u16string> lines = RandomLines(u"aA\u00FE\u00FF\u0100\u4E00\uFF21", 3000, 6);
    EXPECT_EQ(TextOrderOf(lines), PlainOrder(lines));
}

}  // namespace
}  // namespace audit
