#include "components/compression.h"

#include <QScopeGuard>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/error.h"

#define ZLIB_CONST
#include <zlib.h>

namespace components {
namespace {

constexpr qsizetype kBlockSize = qsizetype{128} * 1024;

void Check(int status) {
    if (status != Z_OK && status != Z_STREAM_END) {
        throw platform::Error(QString("zlib: %1").arg(zError(status)));
    }
}

/// Feeds `input` through `step` block by block until the stream ends. `step` is told whether the input is
/// used up.
QByteArray Pump(z_stream& zlib, QByteArrayView input, const std::function<int(bool lastInput)>& step) {
    QByteArray output;
    QByteArray block(kBlockSize, Qt::Uninitialized);
    for (int status = Z_OK; status != Z_STREAM_END;) {
        const QByteArrayView rest = input.sliced(static_cast<qsizetype>(zlib.total_in));
        zlib.next_in = reinterpret_cast<const Bytef*>(rest.data());
        zlib.avail_in = std::min(rest.size(), kBlockSize);
        zlib.next_out = reinterpret_cast<Bytef*>(block.data());
        zlib.avail_out = kBlockSize;
        status = step(rest.size() <= kBlockSize);
        Check(status);
        output.append(block.constData(), kBlockSize - zlib.avail_out);
    }
    return output;
}

void Report(const CompressionProgress& progress, uLong done) {
    if (progress) {
        progress(static_cast<qsizetype>(done));
    }
}

/// What deflate looks back over: the dictionary that a block takes from the bytes before it.
constexpr qsizetype kWindow = qsizetype{1} << 15;
/// zlib's own, as `deflateInit` takes it.
constexpr int kMemoryLevel = 8;
/// The empty stored block that ends a flushed block, with room to spare.
constexpr uLong kFlushMarkerRoom = 16;

struct DeflatedBlock {
    QByteArray deflated;
    uLong adler = 0;
    qsizetype size = 0;
};

/// One block of a stream deflated in blocks. The first brings the zlib header, the last ends the deflate
/// data, and every other ends on a byte boundary, so that the next follows it directly.
DeflatedBlock DeflateBlock(QByteArrayView bytes, qsizetype index, int level) {
    const qsizetype start = index * kDeflateBlockSize;
    const QByteArrayView block = bytes.sliced(start, std::min(kDeflateBlockSize, bytes.size() - start));
    const bool first = index == 0;
    const bool last = start + block.size() == bytes.size();
    z_stream zlib{};
    Check(deflateInit2(&zlib, level, Z_DEFLATED, first ? MAX_WBITS : -MAX_WBITS, kMemoryLevel,
                       Z_DEFAULT_STRATEGY));
    const auto release = qScopeGuard([&] { deflateEnd(&zlib); });
    if (!first) {
        const QByteArrayView dictionary = bytes.sliced(start - kWindow, kWindow);
        Check(deflateSetDictionary(&zlib, reinterpret_cast<const Bytef*>(dictionary.data()),
                                   static_cast<uInt>(dictionary.size())));
    }
    QByteArray deflated(static_cast<qsizetype>(deflateBound(&zlib, block.size()) + kFlushMarkerRoom),
                        Qt::Uninitialized);
    zlib.next_in = reinterpret_cast<const Bytef*>(block.data());
    zlib.avail_in = static_cast<uInt>(block.size());
    zlib.next_out = reinterpret_cast<Bytef*>(deflated.data());
    zlib.avail_out = static_cast<uInt>(deflated.size());
    // One call does it all, for the output has room for the largest that the block can give.
    const int status = deflate(&zlib, last ? Z_FINISH : Z_SYNC_FLUSH);
    Check(status);
    if (status != (last ? Z_STREAM_END : Z_OK) || zlib.avail_in > 0 || zlib.avail_out == 0) {
        throw platform::Error("zlib: a block outgrew its bound");
    }
    deflated.truncate(static_cast<qsizetype>(zlib.total_out));
    deflated.squeeze();
    const uLong adler = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(block.data()),
                                static_cast<uInt>(block.size()));
    return {std::move(deflated), adler, block.size()};
}

/// The blocks of a stream, deflated by a thread for each core and taken in order on the calling thread, which
/// meanwhile only waits, so that it tells the progress of each block as soon as it is done. Where no thread
/// can start, the calling thread deflates each block itself when it is wanted.
class BlockDeflaters {
public:
    BlockDeflaters(QByteArrayView bytes, int level)
        : bytes_(bytes), level_(level), blocks_((bytes.size() + kDeflateBlockSize - 1) / kDeflateBlockSize) {
        const auto cores = static_cast<qsizetype>(std::max(1U, std::thread::hardware_concurrency()));
        const qsizetype helpers = std::min(cores, Count());
        try {
            while (static_cast<qsizetype>(threads_.size()) < helpers) {
                threads_.emplace_back([this] {
                    while (DeflateNext()) {
                    }
                });
            }
        } catch (const std::system_error&) {
            // Fewer threads: the calling thread takes what they leave.
        }
    }
    ~BlockDeflaters() {
        const std::scoped_lock lock(mutex_);
        stopped_ = true;
    }
    Q_DISABLE_COPY_MOVE(BlockDeflaters)

    qsizetype Count() const { return static_cast<qsizetype>(blocks_.size()); }

    /// Throws what deflating any block threw.
    DeflatedBlock Take(qsizetype index) {
        std::unique_lock lock(mutex_);
        while (!blocks_[index] && !failure_) {
            if (threads_.empty()) {
                lock.unlock();
                DeflateNext();
                lock.lock();
            } else {
                deflated_.wait(lock);
            }
        }
        if (failure_) {
            std::rethrow_exception(failure_);
        }
        return *std::exchange(blocks_[index], std::nullopt);
    }

private:
    /// False when there is nothing left to start.
    bool DeflateNext() {
        qsizetype index = 0;
        {
            const std::scoped_lock lock(mutex_);
            if (stopped_ || failure_ || next_ == Count()) {
                return false;
            }
            index = next_++;
        }
        try {
            DeflatedBlock block = DeflateBlock(bytes_, index, level_);
            const std::scoped_lock lock(mutex_);
            blocks_[index] = std::move(block);
        } catch (...) {
            const std::scoped_lock lock(mutex_);
            failure_ = std::current_exception();
        }
        deflated_.notify_all();
        return true;
    }

    QByteArrayView bytes_;
    int level_;
    std::mutex mutex_;
    std::condition_variable deflated_;
    std::vector<std::optional<DeflatedBlock>> blocks_;
    qsizetype next_ = 0;
    bool stopped_ = false;
    std::exception_ptr failure_;
    std::vector<std::jthread> threads_;  // last, so that they end before what they use
};

/// Deflates block after block, each with the window before it as its dictionary, so that the stream shrinks
/// nearly as far as one of a single pass.
QByteArray DeflateInBlocks(QByteArrayView bytes, int level, const CompressionProgress& progress) {
    BlockDeflaters deflaters(bytes, level);
    QByteArray stream;
    uLong adler = adler32(0, nullptr, 0);
    qsizetype done = 0;
    for (qsizetype index = 0; index < deflaters.Count(); ++index) {
        const DeflatedBlock block = deflaters.Take(index);
        stream += block.deflated;
        adler = adler32_combine(adler, block.adler, block.size);
        done += block.size;
        Report(progress, static_cast<uLong>(done));
    }
    for (const int shift : {24, 16, 8, 0}) {
        stream += static_cast<char>((adler >> shift) & 0xFF);
    }
    return stream;
}

}  // namespace

QByteArray Deflate(QByteArrayView bytes, int level, const CompressionProgress& progress) {
    if (bytes.size() > kDeflateBlockSize) {
        return DeflateInBlocks(bytes, level, progress);
    }
    z_stream zlib{};
    Check(deflateInit(&zlib, level));
    const auto release = qScopeGuard([&] { deflateEnd(&zlib); });
    return Pump(zlib, bytes, [&](bool lastInput) {
        const int status = deflate(&zlib, lastInput ? Z_FINISH : Z_NO_FLUSH);
        Report(progress, zlib.total_in);
        return status;
    });
}

QByteArray Inflate(QByteArrayView stream, qsizetype maxSize, const CompressionProgress& progress) {
    z_stream zlib{};
    Check(inflateInit(&zlib));
    const auto release = qScopeGuard([&] { inflateEnd(&zlib); });
    return Pump(zlib, stream, [&](bool) {
        const int status = inflate(&zlib, Z_NO_FLUSH);
        if (static_cast<qsizetype>(zlib.total_out) > maxSize) {
            return Z_DATA_ERROR;
        }
        Report(progress, zlib.total_out);
        return status;
    });
}

}  // namespace components
