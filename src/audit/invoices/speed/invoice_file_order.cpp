#include "audit/invoices/speed/invoice_file_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <limits>
#include <numeric>
#include <span>

#include "audit/invoices/speed/packed_lines.h"
#include "audit/invoices/speed/record_workers.h"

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

/// The lowest and the highest byte that each place of the sort text has in any line.
struct PlaceSpans {
    std::vector<uint8_t> lowest;
    std::vector<uint8_t> highest;

    explicit PlaceSpans(int length) : lowest(length, UINT8_MAX), highest(length, 0) {}

    void Take(int place, uint8_t byte) {
        lowest[place] = std::min(lowest[place], byte);
        highest[place] = std::max(highest[place], byte);
    }

    /// Takes a whole sort text of ASCII bytes, a-z read as A-Z as `KeyBytes` reads them, in a plain loop
    /// that the compiler does many bytes at a time: nothing written here can change what it reads.
    void TakeAscii(const uint8_t* __restrict text) {
        uint8_t* __restrict low = lowest.data();
        uint8_t* __restrict high = highest.data();
        const size_t places = lowest.size();
        for (size_t place = 0; place < places; ++place) {
            const uint8_t byte = text[place];
            const auto folded =
                static_cast<uint8_t>(static_cast<uint8_t>(byte - 'a') < 26 ? byte - 'a' + 'A' : byte);
            low[place] = std::min(low[place], folded);
            high[place] = std::max(high[place], folded);
        }
    }

    void Merge(const PlaceSpans& other) {
        std::ranges::transform(lowest, other.lowest, lowest.begin(),
                               [](uint8_t a, uint8_t b) { return std::min(a, b); });
        std::ranges::transform(highest, other.highest, highest.begin(),
                               [](uint8_t a, uint8_t b) { return std::max(a, b); });
    }
};

/// The spans of the places, a part of the lines on each thread.
template <typename Lines>
PlaceSpans SpansOf(const Lines& lines, int from, int length, int parts) {
    using Unit = typename Lines::Unit;
    std::vector<PlaceSpans> spans(parts, PlaceSpans(length));
    RunInParts(lines.Count(), parts, [&](size_t part, int first, int end) {
        // Spans of its own, made by this thread: those of the parts side by side would share cache lines.
        PlaceSpans own(length);
        for (int index = first; index < end; ++index) {
            const auto line = lines.Line(index);
            if constexpr (sizeof(Unit) == 1) {
                own.TakeAscii(reinterpret_cast<const uint8_t*>(TextOf(line) + from));
            } else {
                KeyBytes<Unit> bytes(TextOf(line) + from);
                for (int place = 0; place < length; ++place) {
                    own.Take(place, bytes[place]);
                }
            }
        }
        spans[part] = std::move(own);
    });
    for (size_t part = 1; part < spans.size(); ++part) {
        spans.front().Merge(spans[part]);
    }
    return std::move(spans.front());
}

/// The leading places whose spans multiply to at most `limit`; a place of one character costs nothing.
std::vector<KeyPlace> ChooseKeyPlaces(const PlaceSpans& spans, uint64_t limit) {
    const std::vector<uint8_t>& lowest = spans.lowest;
    const std::vector<uint8_t>& highest = spans.highest;
    const int length = static_cast<int>(lowest.size());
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
/// the whole values, which also orders the bits below. The buckets of the highest byte are sorted in
/// `parts` on as many threads, each taking those that start in its share of the values.
void RadixSort(std::span<uint64_t> values, int low, int bits, int parts = 1) {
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
    const auto sortBuckets = [&](size_t, int first, int end) {
        for (size_t bucket = 0; bucket < kBuckets; ++bucket) {
            if (starts[bucket] >= static_cast<size_t>(first) && starts[bucket] < static_cast<size_t>(end)) {
                RadixSort(values.subspan(starts[bucket], starts[bucket + 1] - starts[bucket]), low,
                          bits - digitBits);
            }
        }
    };
    RunInParts(static_cast<int>(values.size()), parts, sortBuckets);
}

}  // namespace

template <typename Lines>
std::vector<int> SortedOrder(const Lines& lines, int from, int length) {
    // Each line becomes one number: its key above, its index below. The key holds as many leading places
    // as fit; lines whose keys agree are put in order by their texts afterwards.
    const int count = lines.Count();
    const int indexBits = std::bit_width(static_cast<uint32_t>(std::max(count - 1, 0)));
    const uint64_t indexMask = (uint64_t{1} << indexBits) - 1;
    const int keyBits = std::min(std::numeric_limits<uint64_t>::digits - indexBits, 63);
    // The lines are read in parts on several threads, and the sort's buckets are sorted so.
    const int parts = WorkSplit::For(count).threads;
    const std::vector<KeyPlace> places =
        ChooseKeyPlaces(SpansOf(lines, from, length, parts), uint64_t{1} << keyBits);

    std::vector<uint64_t> values(count);
    std::vector<uint64_t> highestKeys(parts, 0);
    RunInParts(count, parts, [&](size_t part, int first, int end) {
        uint64_t highestKey = 0;
        for (int index = first; index < end; ++index) {
            const auto line = lines.Line(index);
            KeyBytes<typename Lines::Unit> bytes(TextOf(line) + from);
            uint64_t key = 0;
            for (const KeyPlace& place : places) {
                key += (bytes[place.place] - place.lowest) * place.weight;
            }
            highestKey = std::max(highestKey, key);
            values[index] = key << indexBits | static_cast<uint64_t>(index);
        }
        highestKeys[part] = highestKey;
    });
    RadixSort(values, indexBits, std::bit_width(std::ranges::max(highestKeys)), parts);

    const auto indexOf = [indexMask](uint64_t value) { return static_cast<int>(value & indexMask); };
    const auto textSortsBefore = [&](uint64_t a, uint64_t b) {
        // Lines repeated many times make long runs: packed ones are told equal without unpacking.
        if constexpr (requires { lines.SamePacked(0, 0); }) {
            if (lines.SamePacked(indexOf(a), indexOf(b))) {
                return LineNumberSortsBefore(indexOf(a), indexOf(b));
            }
        }
        const auto lineA = lines.Line(indexOf(a));
        const auto lineB = lines.Line(indexOf(b));
        return SortsBefore(TextOf(lineA) + from, TextOf(lineB) + from, length, indexOf(a), indexOf(b));
    };
    for (auto run = values.begin(); run != values.end();) {
        const auto end = std::find_if(
            run, values.end(), [&](uint64_t value) { return value >> indexBits != *run >> indexBits; });
        if (end - run > 1) {
            std::sort(run, end, textSortsBefore);
        }
        run = end;
    }
    std::vector<int> order(count);
    std::ranges::transform(values, order.begin(), indexOf);
    return order;
}

template std::vector<int> SortedOrder(const PackedLines&, int, int);
template std::vector<int> SortedOrder(const FixedLines<char16_t>&, int, int);

}  // namespace audit
