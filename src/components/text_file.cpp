#include "components/text_file.h"

#include <algorithm>

#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/files.h"

namespace components {

QString ReadText(const QString& path, TextEncoding encoding) {
    const QByteArray content = platform::ReadFile(path);
    if (encoding == TextEncoding::Cp950) {
        return platform::FromCp950(content);
    }
    if (const auto text = platform::FromStrictUtf8(content)) {
        return *text;
    }
    throw platform::FileError("檔案" + path + "不是UTF-8編碼。");
}

namespace {

template <typename View>
View TakeLineOf(View& text) {
    const auto end = std::find_if(text.begin(), text.end(), [](auto c) { return c == '\r' || c == '\n'; });
    const View line = text.first(end - text.begin());
    text = text.sliced(line.size());
    const bool crLf = text.size() >= 2 && text[0] == '\r' && text[1] == '\n';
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
