#include "components/text_file.h"

#include <QRegularExpression>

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

QStringList ReadTextLines(const QString& path, TextEncoding encoding) {
    QStringList lines = ReadText(path, encoding).split(QRegularExpression("\r\n|\r|\n"));
    if (lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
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
