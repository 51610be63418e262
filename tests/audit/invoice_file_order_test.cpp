#include "audit/invoices/invoice_file_order.h"

#include <random>

#include "audit/invoices/record_workers.h"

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

template <typename Char>
std::vector<int> OrderOf(const std::vector<std::u16string>& lines) {
    std::basic_string<Char> buffer;
    for (const std::u16string& line : lines) {
        std::ranges::transform(line, std::back_inserter(buffer), [](char16_t unit) { return Char(unit); });
        buffer += Char('\n');
    }
    const int stride = kFrom + kLength + 1;
    return SortedOrder(FixedLines<Char>{buffer.data(), static_cast<int>(lines.size()), stride}, kFrom,
                       kLength);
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

/// Lines that agree but in their last place, where a key that holds the leading places cannot look.
std::vector<std::u16string> LastPlaceOnly(std::u16string_view alphabet, int count) {
    std::vector<std::u16string> lines;
    for (int i = 0; i < count; ++i) {
        lines.emplace_back(kFrom + kLength, u'B').back() = alphabet[i % alphabet.size()];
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
        {"all alike up to the last place", LastPlaceOnly(u"aZzA", 300)},
        {"one line", {std::u16string(kFrom + kLength, u'x')}},
        {"no line", {}},
    };
    // Also with the lines and the sort's buckets shared out over several threads, as in a large file.
    for (const std::optional<WorkSplit> split :
         {std::optional<WorkSplit>(), std::optional(WorkSplit{5, 1})}) {
        SetWorkSplitForTesting(split);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + std::string(split ? " in threads" : ""));
            EXPECT_EQ(OrderOf<char>(c.lines), PlainOrder(c.lines));
            EXPECT_EQ(OrderOf<char16_t>(c.lines), PlainOrder(c.lines));
        }
    }
    SetWorkSplitForTesting(std::nullopt);
}

TEST(InvoiceFileOrder, CharactersBeyondOneByteAreOrderedByTheirCodes) {
    // U+00FF is the highest that a key tells apart; U+0100, U+4E00 and U+FF21 must leave it to the text.
    const std::vector<std::u16string> lines = RandomLines(u"aA\u00FE\u00FF\u0100\u4E00\uFF21", 3000, 6);
    EXPECT_EQ(OrderOf<char16_t>(lines), PlainOrder(lines));
}

}  // namespace
}  // namespace audit
