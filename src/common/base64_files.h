#pragma once

#include <QIODevice>
#include <QString>
#include <optional>

// Base64 and zlib conversions of whole files and texts. What is not Base64, or not zlib, throws.

namespace common {

enum class Base64Mode { Encode, Decode };

/// Encodes the text's UTF-8 bytes as one line, or decodes to a text.
QString ConvertBase64Text(const QString& text, Base64Mode mode);

/// Encodes the bytes of the file `source` as one line, or decodes it to a text, and answers the result.
/// Unless `destination` is empty, the result also replaces that file, as UTF-8 with a byte-order mark.
///
/// Of a ".b64" file one line is decoded: the first, or the second when the first is a header
/// "<version>.<version date>". Nothing is answered or written when the source is missing, or when its header
/// is newer than this program, which the user is told.
std::optional<QString> ConvertBase64File(const QString& source, const QString& destination, Base64Mode mode,
                                         bool deleteSource = false);

/// These two encoders break their output into lines of 76 characters.
QString EncodeTextBase64(const QString& text);
void EncodeStreamBase64(QIODevice& input, QIODevice& output);
QString DecodeTextBase64(const QString& text);
void DecodeStreamBase64(QIODevice& input, QIODevice& output);

/// Decodes the whole of `source` into the bytes of `destination`.
void DecodeBase64File(const QString& source, const QString& destination);

void InflateZlibFile(const QString& source, const QString& destination);

/// The first line of a compressed answer of the filing server; empty for an empty answer.
QString DecodeZippedBase64Text(const QString& text);

}  // namespace common
