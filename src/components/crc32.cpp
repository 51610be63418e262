/*
 * Computes CRC-32 with zlib, carrying the running value from block to block. The text forms all
 * end in `Text`, so they compare equal whichever way the bytes came in.
 */
#include "components/crc32.h"

#include <QFile>

#include <zlib.h>

#include "platform/files.h"

namespace components {
namespace {

// The size does not affect the result, only how much is read at a time.
constexpr qsizetype kBlockSize = 65521;

}  // namespace

QString TCRC32::Text(uint32_t crc) {
    // Leading zeros are kept: 0x1A2B gives "00001A2B".
    return QString::asprintf("%08X", crc);
}

uint32_t Crc32(QByteArrayView bytes, uint32_t crc) {
    // zlib takes a null pointer as a request for the start value.
    return bytes.isEmpty() ? crc : crc32_z(crc, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
}

uint32_t Crc32Joined(uint32_t first, uint32_t second, qsizetype secondSize) {
    // zlib needs only the length of the second piece, not its bytes.
    return crc32_combine64(first, second, secondSize);
}

QString TCRC32::CalcFileByName(const QString& fileName) {
    QFile file(platform::ResolveFile(fileName));
    return file.open(QIODevice::ReadOnly) ? GetCRC32ByStream(file) : Text(0);
}

QString TCRC32::GetCRC32ByStream(QIODevice& source) {
    // Starts at the beginning wherever the caller left the stream, so the device must be able to
    // seek.
    source.seek(0);
    QByteArray block(kBlockSize, Qt::Uninitialized);
    uint32_t crc = 0;
    for (qint64 size = 0; (size = source.read(block.data(), block.size())) > 0;) {
        crc = Crc32(QByteArrayView(block).first(size), crc);
    }
    return Text(crc);
}

QString TCRC32::GetCRC32ByStr(QStringView text) {
    return GetCRC32ByBytes(text.toLatin1());
}

QString TCRC32::GetCRC32ByBytes(QByteArrayView bytes) {
    return Text(Crc32(bytes));
}

}  // namespace components
