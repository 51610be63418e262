#pragma once

#include <QByteArray>
#include <QStringList>

namespace components {

enum class TextEncoding { Utf8, Cp950 };

/// The file's text without a byte-order mark. Throws `platform::FileError`, also for bytes that are not UTF-8
/// when that is the encoding.
QString ReadText(const QString& path, TextEncoding encoding);

/// The file's lines, ended by CR, LF or CR LF.
QStringList ReadTextLines(const QString& path, TextEncoding encoding);

/// The lines, each followed by CR LF. Only UTF-8 has a byte-order mark.
QByteArray EncodeTextLines(const QStringList& lines, TextEncoding encoding, bool writeBom = false);

}  // namespace components
