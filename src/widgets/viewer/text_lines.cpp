#include "widgets/viewer/text_lines.h"

#include "widgets/background_work.h"
#include "widgets/viewer/line_breaks.h"

namespace widgets {
namespace {

/// Indexed before the window shows: many pages, and a moment's work.
constexpr qint64 kFirstBlock = qint64{1} << 16;
constexpr qint64 kBlock = qint64{1} << 20;

}  // namespace

TextLines::TextLines(std::shared_ptr<const TextBytes> bytes, QObject& context, std::function<void()> onGrown)
    : bytes_(std::move(bytes)), reader_(*bytes_) {
    starts_.PushBack(0);
    LineBreakScanner scanner;
    std::vector<qint64> starts;
    const qint64 size = bytes_->Size();
    scanner.Scan(reader_.Read(0, kFirstBlock), 0, starts);
    if (size <= kFirstBlock) {
        scanner.Finish(size, starts);
        Add(starts, true);
        return;
    }
    // Room for as many lines as the first block promises, so that the index is not copied as it grows.
    starts_.Reserve(size / kFirstBlock * static_cast<qint64>(starts.size() + 1) * 11 / 10);
    Add(starts, false);
    // Set only now, so that the first Add does not call back into an owner whose pointer to this
    // object is not yet assigned. A text that fits in the first block never calls it.
    grown_ = std::move(onGrown);
    // Each batch is handed over on the window's thread, where it is taken only while these lines still live.
    auto alive = std::make_shared<TextLines*>(this);
    alive_ = alive;
    // Started once the window has had its turn, so that the first page is drawn before the thread competes.
    QMetaObject::invokeMethod(
        &context,
        [this, alive = std::weak_ptr(alive), scanner, &context] {
            if (alive.lock()) {
                StartIndexing(scanner, context);
            }
        },
        Qt::QueuedConnection);
}

void TextLines::StartIndexing(LineBreakScanner scanner, QObject& context) {
    const std::weak_ptr<TextLines*> alive = alive_;
    indexer_ = std::jthread([bytes = bytes_, scanner, &context, alive](const std::stop_token& stop) mutable {
        TextBytes::Reader reader(*bytes);
        for (qint64 offset = kFirstBlock; !stop.stop_requested();) {
            BetweenBackgroundSteps(stop);
            std::vector<qint64> starts;
            const QByteArray block = reader.Read(offset, kBlock);
            scanner.Scan(block, offset, starts);
            offset += block.size();
            // A text that ends exactly with a block is complete by its size, without another,
            // empty read; a short block means that the file has ended early.
            const bool complete = block.size() < kBlock || offset >= bytes->Size();
            if (complete) {
                scanner.Finish(offset, starts);
            }
            QMetaObject::invokeMethod(
                &context,
                [alive, starts = std::move(starts), complete] {
                    if (const auto lines = alive.lock()) {
                        (*lines)->Add(starts, complete);
                    }
                },
                Qt::QueuedConnection);
            if (complete) {
                return;
            }
        }
    });
}

// Members go in reverse order: the indexer is stopped and joined first, then `alive_` expires, so
// that batches still queued do nothing.
TextLines::~TextLines() = default;

void TextLines::Add(const std::vector<qint64>& starts, bool complete) {
    for (const qint64 start : starts) {
        if (start - starts_.Back() > longestBytes_) {
            longestBytes_ = start - starts_.Back();
            longest_ = Count() - 1;
        }
        starts_.PushBack(start);
    }
    if (complete && bytes_->Size() - starts_.Back() > longestBytes_) {
        longestBytes_ = bytes_->Size() - starts_.Back();
        longest_ = Count() - 1;
    }
    complete_ = complete;
    if (grown_) {
        grown_();
    }
}

// Until the index is complete, the last known line seems to reach to the end of the text.
qint64 TextLines::End(qsizetype line) const {
    return line + 1 < Count() ? starts_[line + 1] : bytes_->Size();
}

qsizetype TextLines::LineAt(qint64 offset) const {
    return starts_.LineAt(offset);
}

QString TextLines::Line(qsizetype line) const {
    return Lines(line, 1).value(0);
}

QStringList TextLines::Lines(qsizetype first, qsizetype count) const {
    QStringList lines;
    count = std::min(count, Count() - first);
    if (first < 0 || count <= 0) {
        return lines;
    }
    const qint64 from = Start(first);
    // One read serves all the lines; if the file has shrunk, the offsets below are capped and the
    // missing lines come out empty.
    const QByteArray bytes = reader_.Read(from, End(first + count - 1) - from);
    for (qsizetype line = first; line < first + count; ++line) {
        const qint64 start = std::min<qint64>(Start(line) - from, bytes.size());
        const qint64 end = std::min<qint64>(End(line) - from, bytes.size());
        lines << bytes_->Decode(WithoutBreak(QByteArrayView(bytes).sliced(start, end - start)));
    }
    return lines;
}

}  // namespace widgets
