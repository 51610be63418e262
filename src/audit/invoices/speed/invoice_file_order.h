#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace audit {

/// The code of a character that is a byte of ASCII or a UTF-16 unit.
inline char16_t UnitOf(char byte) {
    return static_cast<uint8_t>(byte);
}

inline char16_t UnitOf(char16_t unit) {
    return unit;
}

/// Lines of one length one after the other, `stride` characters apart, such as the UTF-16 text of a file
/// that is not ASCII (the lines of one that is are `PackedLines`).
template <typename Char>
struct FixedLines {
    using Unit = Char;

    const Char* base;
    int count;
    int stride;

    int Count() const { return count; }
    const Char* Line(int index) const { return base + qsizetype{index} * stride; }
    Char At(int index, int place) const { return Line(index)[place]; }
};

/// The characters of a line that a source of lines gives: where they stand, or a copy of them.
template <typename Char>
const Char* TextOf(const Char* line) {
    return line;
}

template <typename Char, size_t kSize>
const Char* TextOf(const std::array<Char, kSize>& line) {
    return line.data();
}

/// The indexes of the lines in the order of their texts from `from` on, letters a-z read as A-Z; lines
/// whose texts agree are ordered by the text of their line numbers, so line 10 comes before line 2. Every
/// line must have at least `from` + `length` characters. `Lines` is `FixedLines` or `PackedLines`.
template <typename Lines>
std::vector<int> SortedOrder(const Lines& lines, int from, int length);

}  // namespace audit
