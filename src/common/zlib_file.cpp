/*
 * Compresses and decompresses byte arrays and whole files. `ZlibFile` reads a file into memory,
 * converts it by `CompressStream` or `DecompressStream` and writes the result; `CompressFile` and
 * `DecompressFile` wrap it and answer with a bool instead of a `platform::Error`.
 */
#include "common/zlib_file.h"

#include "components/compression.h"
#include "platform/files.h"

namespace common {
namespace {

constexpr int kHighestLevel = 9;

// The reason for a failure is lost here; a caller that needs it uses `ZlibFile`.
bool TryZlibFile(const QString& source, const QString& target, ZlibDirection direction) {
    try {
        ZlibFile(source, target, direction);
        return true;
    } catch (const platform::Error&) {
        return false;
    }
}

}  // namespace

QByteArray CompressStream(QByteArrayView content) {
    try {
        return components::Deflate(content, kHighestLevel);
    } catch (const platform::Error&) {
        // Replaces the component's error by one fixed message, as `DecompressStream` does.
        throw EZipFunctionError("壓縮失敗");
    }
}

QByteArray DecompressStream(QByteArrayView stream) {
    try {
        return components::Inflate(stream);
    } catch (const platform::Error&) {
        throw EZipFunctionError("解壓縮失敗");
    }
}

void ZlibFile(const QString& source, const QString& destination, ZlibDirection direction) {
    // Held in memory as a whole, which lets an empty `destination` mean that the source is
    // replaced. The conversion finishes before `WriteFile` is called, so content that cannot be
    // converted leaves the destination as it was.
    const QByteArray bytes = platform::ReadFile(source);
    platform::WriteFile(destination.isEmpty() ? source : destination, direction == ZlibDirection::Compress
                                                                          ? CompressStream(bytes)
                                                                          : DecompressStream(bytes));
}

bool CompressFile(const QString& source, const QString& target) {
    return TryZlibFile(source, target, ZlibDirection::Compress);
}

bool DecompressFile(const QString& source, const QString& target) {
    return TryZlibFile(source, target, ZlibDirection::Decompress);
}

}  // namespace common
