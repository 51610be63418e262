#pragma once

#include <QByteArray>
#include <QString>

namespace components {

/// Base64 with the standard alphabet of RFC 4648.
struct TBase64 {
    /// One line, however long.
    static QString Encode(const QByteArray& bytes, bool terminateWithEqualSigns = true);
    /// Ignores line breaks, and blanks at both ends; the closing "=" may be missing.
    /// Throws on a wrong length or a character outside the alphabet.
    static QByteArray Decode(QStringView encodedText);
    /// Cuts the text into lines of `column` characters, joined by CR LF.
    static QString NewLineAfterColumn(const QString& encodedText, qsizetype column);
};

}  // namespace components
