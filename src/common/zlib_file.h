#pragma once

#include <QByteArray>

#include "platform/error.h"

// The one-file compressed form: a whole content as a single zlib stream at the highest level. Update
// downloads (".ztv") and attachments (".zip", which is no ZIP archive) travel in it.

namespace common {

/// "壓縮失敗" or "解壓縮失敗".
class EZipFunctionError : public platform::Error {
public:
    using Error::Error;
};

/// These throw `EZipFunctionError`. Bytes after the end of a stream are ignored.
QByteArray CompressStream(QByteArrayView content);
QByteArray DecompressStream(QByteArrayView stream);

enum class ZlibDirection { Compress, Decompress };

/// Replaces `destination`, or `source` when that is empty; or throws and changes no file.
void ZlibFile(const QString& source, const QString& destination, ZlibDirection direction);

/// The same without exceptions: false, with the target as it was, when anything fails.
[[nodiscard]] bool CompressFile(const QString& source, const QString& target);
[[nodiscard]] bool DecompressFile(const QString& source, const QString& target);

}  // namespace common
