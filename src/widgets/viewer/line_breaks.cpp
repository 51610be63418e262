/*
 * Splits a text into lines while reading it block by block. LineBreakScanner turns blocks, given
 * in order, into the offsets at which lines start, and carries a CR at the end of one block over
 * to the next; Finish has to follow the last block. LineStream feeds it from a reader and decodes
 * one line for each call of Next.
 */
#include "widgets/viewer/line_breaks.h"

#include <cstring>

namespace widgets {
namespace {

constexpr qint64 kBlockSize = qint64{1} << 20;

const char* Find(const char* from, const char* to, char byte) {
    return static_cast<const char*>(std::memchr(from, byte, to - from));
}

}  // namespace

void LineBreakScanner::Scan(QByteArrayView block, qint64 offset, std::vector<qint64>& starts) {
    const char* const begin = block.data();
    const char* const end = begin + block.size();
    const char* next = begin;
    if (crPending_ && next < end) {
        crPending_ = false;
        // For "a\r" and then "\nb" at offset 2 the line starts at 3; had the second block been
        // "b", it would start at 2.
        next += *next == '\n' ? 1 : 0;
        starts.push_back(offset + (next - begin));
    }
    while (next < end) {
        const char* lineFeed = Find(next, end, '\n');
        const char* lineEnd = lineFeed ? lineFeed : end;
        // Takes each CR that stands alone before the LF: "a\rb\r\nc" gives 2 here, then 5 for the
        // CR LF below.
        for (const char* cr = nullptr;
             (cr = Find(next, lineEnd, '\r')) && !(lineFeed && cr + 1 == lineFeed);) {
            if (cr + 1 == end) {
                crPending_ = true;
                return;
            }
            next = cr + 1;
            starts.push_back(offset + (next - begin));
        }
        if (!lineFeed) {
            return;
        }
        next = lineFeed + 1;
        starts.push_back(offset + (next - begin));
    }
}

void LineBreakScanner::Finish(qint64 end, std::vector<qint64>& starts) {
    if (std::exchange(crPending_, false)) {
        starts.push_back(end);
    }
}

QByteArrayView WithoutBreak(QByteArrayView line) {
    if (line.endsWith('\n')) {
        line.chop(1);
    }
    if (line.endsWith('\r')) {
        line.chop(1);
    }
    return line;
}

LineStream::LineStream(const TextBytes& bytes) : bytes_(bytes), reader_(bytes) {}

bool LineStream::Next(QString& line) {
    // A block inside a very long line brings no start, so blocks are read until one does.
    while (nextStart_ == starts_.size()) {
        if (ended_) {
            return false;
        }
        if (!ReadBlock()) {
            // What is left is the last line, empty when the text is empty or ends with a break.
            ended_ = true;
            line = bytes_.Decode(Buffered(lineStart_, read_));
            return true;
        }
    }
    const qint64 end = starts_[nextStart_++];
    line = bytes_.Decode(WithoutBreak(Buffered(lineStart_, end)));
    lineStart_ = end;
    return true;
}

QByteArrayView LineStream::Buffered(qint64 from, qint64 to) const {
    return {buffer_.data() + (from - bufferOffset_), to - from};
}

/// Keeps the line begun, drops what lies before it, and reads the next block behind it; false at the end of
/// the text.
bool LineStream::ReadBlock() {
    // Views given out by Buffered end here, as the erase and the resize move the bytes.
    buffer_.erase(buffer_.begin(), buffer_.begin() + (lineStart_ - bufferOffset_));
    bufferOffset_ = lineStart_;
    starts_.clear();
    nextStart_ = 0;
    const auto kept = static_cast<qint64>(buffer_.size());
    buffer_.resize(static_cast<size_t>(kept + kBlockSize));
    const qint64 got = reader_.ReadInto(read_, buffer_.data() + kept, kBlockSize);
    buffer_.resize(static_cast<size_t>(kept + got));
    scanner_.Scan(Buffered(read_, read_ + got), read_, starts_);
    read_ += got;
    if (got == 0) {
        scanner_.Finish(read_, starts_);
        // A CR that ended the text gives one more start; the call after that finds none and ends
        // the reading.
        return !starts_.empty();
    }
    return true;
}

}  // namespace widgets
