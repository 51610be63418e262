#include "components/compression.h"

#include <QScopeGuard>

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

}  // namespace

QByteArray Deflate(QByteArrayView bytes, int level, const CompressionProgress& progress) {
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
