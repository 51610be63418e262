/*
 * Searches a text's bytes for a phrase without decoding them. SpellingsOf turns the phrase into
 * the byte strings that may stand for it; FindBytes reads the text a block at a time, in either
 * direction, and asks MatchInBlock for the nearest match of any spelling. A match is one of bytes
 * only: in a CP950 text it may begin in the middle of a character, so the caller has to check it
 * on the decoded line.
 */
#include "widgets/viewer/byte_search.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

#include "platform/encoding.h"
#include "widgets/background_work.h"

namespace widgets {
namespace {

constexpr qint64 kBlock = qint64{1} << 20;

char Folded(char byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

bool HasLetters(QByteArrayView bytes) {
    return std::ranges::any_of(bytes, [](char byte) { return Folded(byte) >= 'a' && Folded(byte) <= 'z'; });
}

/// Where `needle` first occurs in `hay` from `from` on, or -1.
qsizetype FindIn(std::string_view hay, std::string_view needle, qsizetype from) {
    // Without letters there is no case to fold, so a plain byte search will do.
    if (!HasLetters(QByteArrayView(needle.data(), qsizetype(needle.size())))) {
        const void* found = memmem(hay.data() + from, hay.size() - from, needle.data(), needle.size());
        return found ? static_cast<const char*>(found) - hay.data() : -1;
    }
    // The hash folds as the comparison does, since bytes that compare equal must hash alike or the
    // searcher would skip over matches.
    const std::boyer_moore_horspool_searcher searcher(
        needle.begin(), needle.end(), [](char byte) { return std::hash<char>()(Folded(byte)); },
        [](char one, char other) { return Folded(one) == Folded(other); });
    const auto found = std::search(hay.begin() + from, hay.end(), searcher);
    return found == hay.end() ? -1 : found - hay.begin();
}

/// The first (or last) match of any spelling in the block, as an offset into it, or -1.
qsizetype MatchInBlock(std::string_view block, const QByteArrayList& spellings, bool forward) {
    qsizetype best = -1;
    for (const QByteArray& spelling : spellings) {
        const std::string_view needle(spelling.constData(), spelling.size());
        qsizetype found = FindIn(block, needle, 0);
        // Backward, going on one byte past each match finds overlapping ones too: "aa" in "aaa"
        // gives 0, then 1, and 1 is kept.
        while (!forward && found >= 0) {
            best = std::max(best, found);
            found = FindIn(block, needle, found + 1);
        }
        if (forward && found >= 0 && (best < 0 || found < best)) {
            best = found;
        }
    }
    return best;
}

}  // namespace

QByteArrayList SpellingsOf(const QString& text, LineEncoding encoding) {
    QByteArrayList spellings{text.toUtf8()};
    if (encoding == LineEncoding::Utf8OrCp950) {
        const QByteArray cp950 = platform::ToCp950(text);
        // ASCII text has the same bytes in both encodings and is listed once; text that CP950
        // cannot hold does not survive the way there and back and is left out.
        if (!spellings.contains(cp950) && platform::FromCp950(cp950) == text) {
            spellings << cp950;
        }
    }
    return spellings;
}

qint64 FindBytes(const TextBytes& bytes, const ByteSearch& search, const std::stop_token& stop,
                 std::atomic<int64_t>& searched) {
    qsizetype longest = 0;
    for (const QByteArray& spelling : search.spellings) {
        longest = std::max(longest, spelling.size());
    }
    if (longest == 0) {
        return -1;
    }
    TextBytes::Reader reader(bytes);
    const qint64 overlap = longest - 1;  // a match across two blocks is found in the second
    qint64 start = search.forward ? search.from : std::max<qint64>(0, search.from - kBlock);
    qint64 end = search.forward ? std::min(bytes.Size(), start + kBlock) : search.from;
    while (start < end && !stop.stop_requested()) {
        BetweenBackgroundSteps(stop);
        const QByteArray block = reader.Read(start, end - start);
        const qsizetype found =
            MatchInBlock(std::string_view(block.constData(), block.size()), search.spellings, search.forward);
        if (found >= 0) {
            return start + found;
        }
        searched += block.size() - overlap;
        if (search.forward) {
            start = end - overlap;
            end = std::min(bytes.Size(), start + kBlock);
        } else {
            // With a longest spelling of 4 bytes the overlap is 3: a block from 1000 on is
            // followed by one that ends at 1003. At the start of the text the range is made empty,
            // which ends the loop.
            end = start + overlap;
            start = start == 0 ? end : std::max<qint64>(0, start - kBlock);
        }
        if (block.size() < longest) {
            break;
        }
    }
    return -1;
}

}  // namespace widgets
