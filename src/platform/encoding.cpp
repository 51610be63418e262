#include "platform/encoding.h"

#include <QStringDecoder>
#include <cerrno>
#include <memory>

#include <iconv.h>

#include "platform/error.h"

namespace platform {
namespace {

struct Conversion {
    const char* from;
    const char* to;
    size_t sourceUnit;  // how far to skip at something that cannot be converted
    QByteArrayView replacement;
};

QByteArray Convert(QByteArrayView input, const Conversion& conversion) {
    iconv_t opened = iconv_open(conversion.to, conversion.from);
    if (reinterpret_cast<intptr_t>(opened) == -1) {
        throw Error("系統不支援 CP950 編碼");
    }
    const std::unique_ptr<void, decltype(&iconv_close)> converter(opened, &iconv_close);

    QByteArray output(input.size() * 2, Qt::Uninitialized);  // no unit grows to more than twice its size
    char* source = const_cast<char*>(input.data());
    char* target = output.data();
    size_t sourceLeft = input.size();
    size_t targetLeft = output.size();
    while (sourceLeft > 0 &&
           iconv(converter.get(), &source, &sourceLeft, &target, &targetLeft) == static_cast<size_t>(-1)) {
        target = std::copy(conversion.replacement.begin(), conversion.replacement.end(), target);
        targetLeft -= conversion.replacement.size();
        source += conversion.sourceUnit;
        sourceLeft -= conversion.sourceUnit;
    }
    output.truncate(target - output.data());
    return output;
}

}  // namespace

QByteArray ToCp950(QStringView text) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return Convert(bytes, {.from = "UTF-16LE", .to = "CP950", .sourceUnit = 2, .replacement = "?"});
}

QString FromCp950(QByteArrayView bytes) {
    const QByteArray utf16 =
        Convert(bytes, {.from = "CP950", .to = "UTF-16LE", .sourceUnit = 1, .replacement = "\xFD\xFF"});
    return QString(reinterpret_cast<const QChar*>(utf16.constData()), utf16.size() / 2);
}

std::optional<QString> FromStrictUtf8(QByteArrayView bytes) {
    // Stateless, so that a character cut off at the end counts as an error.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

QString FromUtf8OrCp950(QByteArrayView bytes) {
    const std::optional<QString> text = FromStrictUtf8(bytes);
    return text ? *text : FromCp950(bytes);
}

}  // namespace platform
