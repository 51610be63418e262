/*
 * Converts through Qt's own Base64 coder and adds the checks on length and padding that `Decode`
 * promises. Both of its failures surface as `platform::Error`.
 */
#include "components/base64.h"

#include <QStringList>

#include "components/trim.h"
#include "platform/error.h"

namespace components {

QString TBase64::Encode(const QByteArray& bytes, bool terminateWithEqualSigns) {
    return QString::fromLatin1(bytes.toBase64(terminateWithEqualSigns ? QByteArray::KeepTrailingEquals
                                                                      : QByteArray::OmitTrailingEquals));
}

QByteArray TBase64::Decode(QStringView encodedText) {
    QByteArray text = Trim(encodedText).toLatin1();
    text.removeIf([](char c) { return c == '\r' || c == '\n'; });

    // Four characters carry three bytes, so a remainder of 1 cannot occur. "QQ" passes without its
    // padding, but "QQ=" leaves 3 and is refused as half padded.
    const qsizetype leftOver = text.size() % 4;
    if (leftOver == 1 || (leftOver != 0 && text.endsWith('='))) {
        throw platform::Error("Wrong decoded message length");
    }
    const auto result = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!result || text.endsWith("===")) {
        throw platform::Error("Wrong character in decoded message");
    }
    return *result;
}

QString TBase64::NewLineAfterColumn(const QString& encodedText, qsizetype column) {
    // The loop below would not advance with a column of 0.
    if (column <= 0) {
        return encodedText;
    }
    QStringList lines;
    // Ten characters with column 4 give lines of 4, 4 and 2, with no break after the last.
    for (qsizetype start = 0; start < encodedText.size(); start += column) {
        lines << encodedText.mid(start, column);
    }
    return lines.join("\r\n");
}

}  // namespace components
