/*
 * Turns file bytes into lines and lines back into bytes, in UTF-8 or code page 950. Whole-file and
 * piecewise reading both cut their lines with `SplitLines`, which takes them off the front of a
 * view through `TakeLineOf`. Bytes that fail UTF-8 decoding end in a `platform::FileError` naming
 * the file.
 */
#include "components/text_file.h"

#include <QStringDecoder>
#include <algorithm>
#include <utility>

#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/files.h"

namespace components {

namespace {

QString NotUtf8(const QString& path) {
    return "檔案" + path + "不是UTF-8編碼。";
}

}  // namespace

QString ReadText(const QString& path, TextEncoding encoding) {
    const QByteArray content = platform::ReadFile(path);
    if (encoding == TextEncoding::Cp950) {
        return platform::FromCp950(content);
    }
    if (const auto text = platform::FromStrictUtf8(content)) {
        return *text;
    }
    throw platform::FileError(NotUtf8(path));
}

namespace {

// Serves characters and bytes alike. "a\r\nb" gives "a" and leaves "b". An empty text gives an
// empty line, so a loop must test for emptiness first, as `SplitLines` does.
template <typename View>
View TakeLineOf(View& text) {
    const auto end = std::find_if(text.begin(), text.end(), [](auto c) { return c == '\r' || c == '\n'; });
    const View line = text.first(end - text.begin());
    text = text.sliced(line.size());
    const bool crLf = text.size() >= 2 && text[0] == '\r' && text[1] == '\n';
    // The minimum covers a last line without an end, where nothing remains to skip.
    text = text.sliced(std::min<qsizetype>(text.size(), crLf ? 2 : 1));
    return line;
}

}  // namespace

QStringView TakeLine(QStringView& text) {
    return TakeLineOf(text);
}

QByteArrayView TakeLine(QByteArrayView& text) {
    return TakeLineOf(text);
}

QStringList SplitLines(QStringView text) {
    QStringList lines;
    while (!text.isEmpty()) {
        lines << TakeLine(text).toString();
    }
    return lines;
}

QStringList ReadTextLines(const QString& path, TextEncoding encoding) {
    return SplitLines(ReadText(path, encoding));
}

void ReadUtf8LinesInPieces(const QString& path, const std::function<void(const QStringList& lines)>& take) {
    // Each piece ends after a line feed, so that no line and no character is cut between two pieces. Only the
    // file's first bytes may be its byte-order mark; at the start of a later piece they are a character.
    bool first = true;
    platform::ReadWholeLines(path, [&](QByteArrayView piece) {
        const QByteArrayView bom(platform::kUtf8Bom);
        if (std::exchange(first, false) && piece.startsWith(bom)) {
            piece = piece.sliced(bom.size());
        }
        // `Stateless` makes a character cut off at the end of the piece an error, instead of
        // keeping its bytes for a next call.
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        // The conversion to `QString` is what runs the decoder, so `hasError` can be asked only
        // after it.
        const QString text = decoder(piece);
        if (decoder.hasError()) {
            throw platform::FileError(NotUtf8(path));
        }
        take(SplitLines(text));
        return true;
    });
}

QByteArray EncodeTextLines(const QStringList& lines, TextEncoding encoding, bool writeBom) {
    const bool utf8 = encoding == TextEncoding::Utf8;
    QByteArray content = utf8 && writeBom ? platform::kUtf8Bom : "";
    for (const QString& line : lines) {
        content += utf8 ? line.toUtf8() : platform::ToCp950(line);
        content += "\r\n";
    }
    return content;
}

}  // namespace components
