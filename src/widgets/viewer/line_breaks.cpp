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
        next += *next == '\n' ? 1 : 0;
        starts.push_back(offset + (next - begin));
    }
    while (next < end) {
        const char* lineFeed = Find(next, end, '\n');
        const char* lineEnd = lineFeed ? lineFeed : end;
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
    while (nextStart_ == starts_.size()) {
        if (ended_) {
            return false;
        }
        if (!ReadBlock()) {
            ended_ = true;
            line = bytes_.Decode(QByteArrayView(buffer_).sliced(lineStart_ - bufferOffset_));
            return true;
        }
    }
    const qint64 end = starts_[nextStart_++];
    line = bytes_.Decode(
        WithoutBreak(QByteArrayView(buffer_).sliced(lineStart_ - bufferOffset_, end - lineStart_)));
    lineStart_ = end;
    return true;
}

/// Keeps the line begun, drops what lies before it, and adds the next block; false at the end of the text.
bool LineStream::ReadBlock() {
    buffer_.remove(0, lineStart_ - bufferOffset_);
    bufferOffset_ = lineStart_;
    starts_.clear();
    nextStart_ = 0;
    const QByteArray block = reader_.Read(read_, kBlockSize);
    scanner_.Scan(block, read_, starts_);
    read_ += block.size();
    buffer_ += block;
    if (block.isEmpty()) {
        scanner_.Finish(read_, starts_);
        return !starts_.empty();
    }
    return true;
}

}  // namespace widgets
