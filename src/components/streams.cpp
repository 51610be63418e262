/*
 * Reads a device from its start and writes a block at its position, turning a refused seek or
 * short write into `platform::Error`.
 */
#include "components/streams.h"

#include "platform/error.h"

namespace components {

QByteArray ReadWholeStream(QIODevice& stream) {
    if (!stream.isReadable() || !stream.seek(0)) {
        throw platform::Error("Stream read error");
    }
    return stream.readAll();
}

void WriteToStream(QIODevice& stream, const QByteArray& bytes) {
    if (stream.write(bytes) != bytes.size()) {
        throw platform::Error("Stream write error");
    }
}

}  // namespace components
