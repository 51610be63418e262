#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <cstring>
#include <future>
#include <vector>

#include "audit/invoices/invoice_line.h"

namespace audit {

/// Invoice lines of ASCII in about half their bytes. Nearly every character of a line is a digit or a blank:
/// those take half a byte each, the track letters and the marks of one character a byte each. A line with
/// any other character where a half byte stands is kept whole beside the others. Lines count from 0. The
/// lines are packed into room reserved for them, in parts on several threads at once if need be; once
/// `Finish` is done they are only read, by as many threads as like.
class PackedLines {
public:
    using Unit = char;
    static constexpr qsizetype kLength = InvoiceLine::kLength;
    /// The bytes of one packed line.
    static constexpr qsizetype kPackedSize = 44;

    /// Lines that `Pack` kept whole, by their indexes, for `TakeWhole`.
    using WholeLines = std::vector<std::pair<int, std::array<char, kLength>>>;

    PackedLines() = default;
    /// With room for `expected` lines, which the system backs meanwhile on a thread of its own.
    explicit PackedLines(qsizetype expected);

    /// Room for at least `count` lines. Nothing may be packing lines meanwhile.
    void Reserve(int count);
    bool HasRoomFor(int count) const { return count <= Room(); }
    /// Packs `line`, of `kLength` bytes of ASCII, as the line `index`, in the room reserved; a line that does
    /// not fit goes to `whole`. Threads may pack different lines at once.
    void Pack(int index, const char* line, WholeLines& whole);
    /// Takes in lines that `Pack` kept whole, once it is done with them, and the lines up to `count`.
    void TakeWhole(WholeLines& whole, int count);
    /// Packs `line` after the others, with more room as it is needed.
    void Add(const char* line);
    /// Gives back the room that no line took.
    void Finish();

    int Count() const { return count_; }
    /// Writes the line's `kLength` characters to `into`, a byte or a UTF-16 unit each.
    template <typename Out>
    void Unpack(int index, Out* into) const;
    std::array<char, kLength> Line(int index) const {
        std::array<char, kLength> line;  // every character is written by Unpack
        Unpack(index, line.data());
        return line;
    }
    /// The character at `place` of a line, without unpacking the rest.
    char At(int index, int place) const;
    /// Both lines are packed and have the same characters: a quick look, which a line kept whole fails.
    bool SamePacked(int a, int b) const {
        return !KeptWhole(a) && std::memcmp(Packed(a), Packed(b), kPackedSize) == 0;
    }
    /// The line was kept as it stands, not packed.
    bool KeptWhole(int index) const {
        return (static_cast<uint8_t>(Packed(index)[kFlagByte]) & kWholeFlag) != 0;
    }

    /// Has the line fetched from memory ahead of its use.
    void ReadAhead(int index) const {
        const char* packed = Packed(index);
        __builtin_prefetch(packed);
        __builtin_prefetch(packed + kPackedSize - 1);
    }

private:
    static constexpr int kFlagByte = 37;
    static constexpr uint8_t kWholeFlag = 0xF0;

    const char* Packed(int index) const { return packed_.constData() + qsizetype{index} * kPackedSize; }
    const std::array<char, kLength>& Whole(int index) const;

    /// The room must stay where it is until the system has backed it.
    void WaitForRoom();
    qsizetype Room() const { return packed_.size() / kPackedSize; }

    QByteArray packed_;
    std::vector<std::array<char, kLength>> whole_;
    int count_ = 0;
    std::future<void> backed_;
};

}  // namespace audit
