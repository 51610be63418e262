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

QStringView TakeLine(QStringView& text) {
    const auto* end = std::find_if(text.utf16(), text.utf16() + text.size(),
                                   [](char16_t c) { return c == u'\r' || c == u'\n'; });
    const QStringView line = text.first(end - text.utf16());
    text = text.sliced(line.size());
    text = text.mid(text.startsWith(u"\r\n") ? 2 : 1);
    return line;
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
