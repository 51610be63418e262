#pragma once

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

/// Lines of one length one after the other, `stride` characters apart: ASCII bytes (`char`) or UTF-16
/// (`char16_t`).
template <typename Char>
struct FixedLines {
    const Char* base;
    int count;
    int stride;

    int Count() const { return count; }
    const Char* Line(int index) const { return base + qsizetype{index} * stride; }
};

/// The indexes of the lines in the order of their texts from `from` on, letters a-z read as A-Z; lines
/// whose texts agree are ordered by the text of their line numbers, so line 10 comes before line 2. Every
/// line must have at least `from` + `length` characters.
template <typename Char>
std::vector<int> SortedOrder(const FixedLines<Char>& lines, int from, int length);

}  // namespace audit
