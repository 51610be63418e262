#pragma once

#include <QByteArray>
#include <QStringList>
#include <functional>

namespace components {

enum class TextEncoding { Utf8, Cp950 };

/// What an import says of a file whose bytes are not UTF-8, after the file's name.
inline constexpr char kNotUtf8Text[] = "不是UTF-8編碼的文字（可能是Big5或UTF-16編碼，或不是文字檔）。";

/// The file's text without a byte-order mark. Throws `platform::FileError`, also for bytes that are not UTF-8
/// when that is the encoding.
QString ReadText(const QString& path, TextEncoding encoding);

/// Removes the first line from `text`, with its CR, LF or CR LF, and answers it.
QStringView TakeLine(QStringView& text);
QByteArrayView TakeLine(QByteArrayView& text);

/// The lines of a text, and of a file. A line end after the last line starts no further one.
QStringList SplitLines(QStringView text);
QStringList ReadTextLines(const QString& path, TextEncoding encoding);

/// The same lines of a UTF-8 file as `ReadTextLines` gives, handed to `take` a piece at a time, so that a
/// large file is never held whole. Throws as `ReadText` does; a piece before a fault may have been taken
/// already.
void ReadUtf8LinesInPieces(const QString& path, const std::function<void(const QStringList& lines)>& take);

/// The lines, each followed by CR LF. Only UTF-8 has a byte-order mark.
QByteArray EncodeTextLines(const QStringList& lines, TextEncoding encoding, bool writeBom = false);

}  // namespace components
