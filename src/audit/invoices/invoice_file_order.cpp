#include "audit/invoices/invoice_file_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <limits>
#include <numeric>
#include <span>

namespace audit {

namespace {

char16_t Folded(char16_t code) {
    return code >= u'a' && code <= u'z' ? static_cast<char16_t>(code - u'a' + u'A') : code;
}

/// Equal texts are ordered by the text of their line numbers, so line 10 comes before line 2.
bool LineNumberSortsBefore(int indexA, int indexB) {
    const auto text = [](int index) {
        std::array<char, std::numeric_limits<int>::digits10 + 1> digits{};
        std::to_chars(digits.begin(), digits.end(), index + 1);
        return digits;
    };
    return text(indexA) < text(indexB);
}

/// The order itself, which the keys below only speed up.
template <typename Char>
bool SortsBefore(const Char* textA, const Char* textB, int length, int indexA, int indexB) {
    const auto same = [](Char a, Char b) { return Folded(UnitOf(a)) == Folded(UnitOf(b)); };
    const auto [atA, atB] = std::mismatch(textA, textA + length, textB, same);
    return atA == textA + length ? LineNumberSortsBefore(indexA, indexB)
                                 : Folded(UnitOf(*atA)) < Folded(UnitOf(*atB));
}

/// The byte by which a place of the sort text counts in a key: the folded character, and for UTF-16 the
/// highest byte from a character beyond one byte on, which leaves the decision to the text.
template <typename Char>
class KeyBytes {
public:
    explicit KeyBytes(const Char* text) : text_(text) {}

    uint8_t operator[](int place) {
        const char16_t code = Folded(UnitOf(text_[place]));
        if constexpr (sizeof(Char) == 1) {
            return static_cast<uint8_t>(code);
        } else {
            for (; checked_ <= place; ++checked_) {
                beyond_ = beyond_ || Folded(text_[checked_]) > kHighest;
            }
            return beyond_ ? kHighest : static_cast<uint8_t>(code);
        }
    }

private:
    static constexpr char16_t kHighest = 0xFF;
    const Char* text_;
    int checked_ = 0;
    bool beyond_ = false;
};

/// A place of the sort text that the key holds. Its characters span from `lowest` up to `lowest + radix`,
/// and the key counts them in mixed radix, so that keys keep the order of the texts.
struct KeyPlace {
    int place;
    uint8_t lowest;
    uint64_t weight;
};

/// The leading places whose spans multiply to at most `limit`; a place of one character costs nothing.
template <typename Char>
std::vector<KeyPlace> ChooseKeyPlaces(const FixedLines<Char>& lines, int from, int length, uint64_t limit) {
    std::vector<uint8_t> lowest(length, UINT8_MAX);
    std::vector<uint8_t> highest(length, 0);
    for (int index = 0; index < lines.Count(); ++index) {
        KeyBytes<Char> bytes(lines.Line(index) + from);
        for (int place = 0; place < length; ++place) {
            const uint8_t byte = bytes[place];
            lowest[place] = std::min(lowest[place], byte);
            highest[place] = std::max(highest[place], byte);
        }
    }
    std::vector<KeyPlace> places;
    std::vector<uint64_t> radixes;
    uint64_t range = 1;
    for (int place = 0; place < length; ++place) {
        const uint64_t radix = uint64_t{highest[place]} - lowest[place] + 1;
        if (radix > limit / range) {
            break;
        }
        if (radix > 1) {
            range *= radix;
            places.push_back({place, lowest[place], 0});
            radixes.push_back(radix);
        }
    }
    uint64_t weight = 1;
    for (size_t i = places.size(); i-- > 0;) {
        places[i].weight = weight;
        weight *= radixes[i];
    }
    return places;
}

/// Sorts by the `bits` bits from bit `low` up, in place, so that the file's bytes need no second array of
/// this size beside them: the values are dealt into buckets by their highest byte, each bucket in turn
/// by its next byte. Values that agree in these bits may end in any order. Small buckets go to a sort of
/// the whole values, which also orders the bits below.
void RadixSort(std::span<uint64_t> values, int low, int bits) {
    constexpr size_t kSmall = 64;
    constexpr int kDigitBits = CHAR_BIT;
    constexpr size_t kBuckets = size_t{1} << kDigitBits;
    if (values.size() <= kSmall || bits <= 0) {
        std::ranges::sort(values);
        return;
    }
    const int digitBits = std::min(bits, kDigitBits);
    const int shift = low + bits - digitBits;
    const auto digit = [shift](uint64_t value) { return value >> shift & (kBuckets - 1); };
    std::array<size_t, kBuckets + 1> starts{};
    for (const uint64_t value : values) {
        ++starts[digit(value) + 1];
    }
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    // Each bucket in turn takes its values out of the way: a value that belongs elsewhere goes there, and
    // the one it displaces goes on, until a value of this bucket comes back.
    std::array<size_t, kBuckets> next{};
    std::copy_n(starts.begin(), kBuckets, next.begin());
    for (size_t bucket = 0; bucket < kBuckets; ++bucket) {
        while (next[bucket] < starts[bucket + 1]) {
            uint64_t value = values[next[bucket]];
            for (size_t home = digit(value); home != bucket; home = digit(value)) {
                std::swap(value, values[next[home]++]);
            }
            values[next[bucket]++] = value;
        }
    }
    for (size_t bucket = 0; bucket < kBuckets; ++bucket) {
        RadixSort(values.subspan(starts[bucket], starts[bucket + 1] - starts[bucket]), low, bits - digitBits);
    }
}

}  // namespace

template <typename Char>
std::vector<int> SortedOrder(const FixedLines<Char>& lines, int from, int length) {
    // Each line becomes one number: its key above, its index below. The key holds as many leading places
    // as fit; lines whose keys agree are put in order by their texts afterwards.
    const int count = lines.Count();
    const int indexBits = std::bit_width(static_cast<uint32_t>(std::max(count - 1, 0)));
    const uint64_t indexMask = (uint64_t{1} << indexBits) - 1;
    const int keyBits = std::min(std::numeric_limits<uint64_t>::digits - indexBits, 63);
    const std::vector<KeyPlace> places = ChooseKeyPlaces(lines, from, length, uint64_t{1} << keyBits);

    std::vector<uint64_t> values(count);
    uint64_t highestKey = 0;
    for (int index = 0; index < count; ++index) {
        KeyBytes<Char> bytes(lines.Line(index) + from);
        uint64_t key = 0;
        for (const KeyPlace& place : places) {
            key += (bytes[place.place] - place.lowest) * place.weight;
        }
        highestKey = std::max(highestKey, key);
        values[index] = key << indexBits | static_cast<uint64_t>(index);
    }
    RadixSort(values, indexBits, std::bit_width(highestKey));

    const auto indexOf = [indexMask](uint64_t value) { return static_cast<int>(value & indexMask); };
    for (auto run = values.begin(); run != values.end();) {
        const auto end = std::find_if(
            run, values.end(), [&](uint64_t value) { return value >> indexBits != *run >> indexBits; });
        if (end - run > 1) {
            std::sort(run, end, [&](uint64_t a, uint64_t b) {
                return SortsBefore(lines.Line(indexOf(a)) + from, lines.Line(indexOf(b)) + from, length,
                                   indexOf(a), indexOf(b));
            });
        }
        run = end;
    }
    std::vector<int> order(count);
    std::ranges::transform(values, order.begin(), indexOf);
    return order;
}

template std::vector<int> SortedOrder(const FixedLines<char>&, int, int);
template std::vector<int> SortedOrder(const FixedLines<char16_t>&, int, int);

}  // namespace audit
