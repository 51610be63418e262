#pragma once

#include <QByteArray>
#include <functional>

// Whole zlib streams (RFC 1950) in memory.

namespace components {

/// Told now and then how many of the uncompressed bytes are done.
using CompressionProgress = std::function<void(qsizetype done)>;

constexpr int kDefaultCompression = -1;
/// What is no larger is deflated in one pass.
constexpr qsizetype kDeflateBlockSize = qsizetype{1} << 19;
/// More than any answer or package of ours holds; a stream that inflates further is taken for hostile.
constexpr qsizetype kMaxInflatedSize = qsizetype{1} << 30;

/// `level` runs from 0 (stored) to 9 (smallest). What is larger than a block is deflated block by block on
/// all cores, into one stream that any inflater reads; its bytes then differ from those of one pass, but
/// depend on nothing but `bytes` and `level`.
QByteArray Deflate(QByteArrayView bytes, int level = kDefaultCompression,
                   const CompressionProgress& progress = {});

/// Throws when the stream is damaged, ends early or holds more than `maxSize` bytes.
QByteArray Inflate(QByteArrayView stream, qsizetype maxSize = kMaxInflatedSize,
                   const CompressionProgress& progress = {});

}  // namespace components
