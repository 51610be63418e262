#include "audit/invoices/speed/packed_lines.h"

#include <cstring>

#include "platform/large_pages.h"

namespace audit {

namespace {

using namespace common::invoice;

/// A stretch of the line whose characters are packed two to a byte, one after the other.
struct Run {
    int start;
    int length;
};

// The characters kept as bytes: the two letters of the track, the levy type, and the three marks at the end.
constexpr int kTrack = P_FIELD3.StartPos;
constexpr std::array kBytePlaces = {
    kTrack, kTrack + 1, LEVY_TP.StartPos, SP_TAX_RATE.StartPos, SUMY_MK.StartPos, PCTS_MODE.StartPos};
constexpr std::array kRuns = {Run{0, kTrack}, Run{kTrack + 2, LEVY_TP.StartPos - kTrack - 2},
                              Run{LEVY_TP.StartPos + 1, SP_TAX_RATE.StartPos - LEVY_TP.StartPos - 1}};
static_assert(SUMY_MK.StartPos == SP_TAX_RATE.StartPos + 1 && PCTS_MODE.StartPos == SUMY_MK.StartPos + 1 &&
              PCTS_MODE.StartPos + 1 == InvoiceLine::kLength);

constexpr int kHalves = InvoiceLine::kLength - int{kBytePlaces.size()};
// The half bytes come first: the first half of them in the low halves of these bytes, the rest in the high
// halves, so that packing and unpacking are plain loops that the compiler does many bytes at a time. The
// last high half, which no character takes, marks a line kept whole. The bytes follow.
constexpr int kPairs = kHalves / 2 + 1;
constexpr int kBytesAt = kPairs;
static_assert(kBytesAt + int{kBytePlaces.size()} == PackedLines::kPackedSize);

constexpr uint8_t kBlankCode = 10;

// Unpacking writes each stretch in a whole number of steps of eight characters, so that no character is
// left for a loop of one at a time. What a stretch writes beyond its end is written again afterwards: by a
// later stretch, or as a byte.
constexpr int kStep = 8;
constexpr int Widened(int length) {
    return (length + kStep - 1) / kStep * kStep;
}
constexpr bool IsWrittenAgain(int place, size_t after) {
    for (size_t later = after + 1; later < kRuns.size(); ++later) {
        if (place >= kRuns[later].start && place < kRuns[later].start + kRuns[later].length) {
            return true;
        }
    }
    return std::ranges::find(kBytePlaces, place) != kBytePlaces.end();
}
static_assert([] {
    for (size_t run = 0; run < kRuns.size(); ++run) {
        for (int place = kRuns[run].start + kRuns[run].length;
             place < kRuns[run].start + Widened(kRuns[run].length); ++place) {
            if (!IsWrittenAgain(place, run)) {
                return false;
            }
        }
    }
    return true;
}());

/// Where each character of a line is found among the packed bytes: a byte of its own, or the low or the
/// high half of one.
struct Source {
    enum Kind : uint8_t { Byte, LowHalf, HighHalf } kind;
    uint8_t at;
};

constexpr std::array<Source, InvoiceLine::kLength> kSources = [] {
    std::array<Source, InvoiceLine::kLength> sources{};
    int half = 0;
    for (const Run& run : kRuns) {
        for (int place = run.start; place < run.start + run.length; ++place, ++half) {
            sources[place] = half < kPairs ? Source{Source::LowHalf, static_cast<uint8_t>(half)}
                                           : Source{Source::HighHalf, static_cast<uint8_t>(half - kPairs)};
        }
    }
    for (size_t at = 0; at < kBytePlaces.size(); ++at) {
        sources[kBytePlaces[at]] = {Source::Byte, static_cast<uint8_t>(kBytesAt + at)};
    }
    return sources;
}();

template <typename Out>
Out CharacterOf(uint8_t code) {
    return static_cast<Out>(code == kBlankCode ? ' ' : '0' + code);
}

}  // namespace

PackedLines::PackedLines(qsizetype expected) : packed_(expected * kPackedSize, Qt::Uninitialized) {
    platform::PreferLargePages(packed_.data(), packed_.size());
    // The pages of so large a room take the system a while to hand over: rather on another thread than on
    // the one that packs the lines.
    backed_ = std::async(std::launch::async,
                         [room = packed_.data(), size = packed_.size()] { platform::BackNow(room, size); });
}

void PackedLines::WaitForRoom() {
    if (backed_.valid()) {
        backed_.get();
    }
}

void PackedLines::Reserve(int count) {
    if (count > Room()) {
        WaitForRoom();
        packed_.resize(qsizetype{count} * kPackedSize);
    }
}

void PackedLines::Add(const char* line) {
    constexpr int kLeastRoom = 1024;
    if (count_ == Room()) {
        Reserve(std::max(2 * count_, kLeastRoom));
    }
    WholeLines whole;
    Pack(count_, line, whole);
    TakeWhole(whole, count_ + 1);
}

void PackedLines::TakeWhole(WholeLines& whole, int count) {
    for (const auto& [index, line] : whole) {
        const auto side = static_cast<uint32_t>(whole_.size());
        whole_.push_back(line);
        std::memcpy(packed_.data() + qsizetype{index} * kPackedSize, &side, sizeof side);
    }
    count_ = std::max(count_, count);
}

void PackedLines::Pack(int index, const char* line, WholeLines& whole) {
    static_assert(kFlagByte == kPairs - 1, "the last high half marks a line kept whole");
    auto* packed = reinterpret_cast<uint8_t*>(packed_.data() + qsizetype{index} * kPackedSize);
    // The characters of the half bytes one after the other, then the codes of all of them at once.
    std::array<uint8_t, 2 * kPairs> codes;  // every code is written below
    codes.back() = '0';
    int half = 0;
    for (const Run& run : kRuns) {
        std::memcpy(&codes[half], line + run.start, run.length);
        half += run.length;
    }
    uint8_t unfit = 0;
    for (uint8_t& code : codes) {
        const auto digit = static_cast<uint8_t>(code - '0');
        unfit |= static_cast<uint8_t>(digit >= 10 && code != ' ');
        code = digit < 10 ? digit : kBlankCode;
    }
    if (unfit != 0) {
        whole.emplace_back(index, std::array<char, kLength>{});
        std::copy_n(line, kLength, whole.back().second.begin());
        packed[kFlagByte] = kWholeFlag;  // Where it stands among the lines kept whole is filled in later.
    } else {
        for (int pair = 0; pair < kPairs; ++pair) {
            packed[pair] = static_cast<uint8_t>(codes[pair] | codes[kPairs + pair] << 4);
        }
        for (size_t at = 0; at < kBytePlaces.size(); ++at) {
            packed[kBytesAt + at] = static_cast<uint8_t>(line[kBytePlaces[at]]);
        }
    }
}

void PackedLines::Finish() {
    WaitForRoom();
    packed_.resize(qsizetype{count_} * kPackedSize);
    packed_.squeeze();  // in place, as the room is given back at its end
    whole_.shrink_to_fit();
}

const std::array<char, PackedLines::kLength>& PackedLines::Whole(int index) const {
    uint32_t side = 0;  // The packed line holds where the line stands among those kept whole.
    std::memcpy(&side, Packed(index), sizeof side);
    return whole_[side];
}

template <typename Out>
void PackedLines::Unpack(int index, Out* into) const {
    if (KeptWhole(index)) {
        std::ranges::transform(Whole(index), into, [](char byte) { return static_cast<Out>(byte); });
        return;
    }
    const auto* packed = reinterpret_cast<const uint8_t*>(Packed(index));
    // The low halves, then the high ones, each in whole steps too: the high halves overwrite what the low
    // ones took from the bytes beyond theirs.
    constexpr int kWidePairs = Widened(kPairs);
    static_assert(kWidePairs <= PackedLines::kPackedSize);
    std::array<uint8_t, kPairs + kWidePairs> codes;  // every code is written below
    for (int pair = 0; pair < kWidePairs; ++pair) {
        codes[pair] = packed[pair] & 0xF;
    }
    for (int pair = 0; pair < kWidePairs; ++pair) {
        codes[kPairs + pair] = packed[pair] >> 4;
    }
    int half = 0;
    for (const Run& run : kRuns) {
        static_assert(kRuns.back().start + Widened(kRuns.back().length) <= PackedLines::kLength);
        for (int at = 0; at < Widened(run.length); ++at) {
            into[run.start + at] = CharacterOf<Out>(codes[half + at]);
        }
        half += run.length;
    }
    for (size_t at = 0; at < kBytePlaces.size(); ++at) {
        into[kBytePlaces[at]] = static_cast<Out>(packed[kBytesAt + at]);
    }
}

char PackedLines::At(int index, int place) const {
    if (KeptWhole(index)) {
        return Whole(index)[place];
    }
    const auto* packed = reinterpret_cast<const uint8_t*>(Packed(index));
    const Source source = kSources[place];
    switch (source.kind) {
        case Source::Byte:
            return static_cast<char>(packed[source.at]);
        case Source::LowHalf:
            return CharacterOf<char>(packed[source.at] & 0xF);
        case Source::HighHalf:
            return CharacterOf<char>(packed[source.at] >> 4);
    }
    return {};
}

template void PackedLines::Unpack(int, char*) const;
template void PackedLines::Unpack(int, char16_t*) const;

}  // namespace audit
