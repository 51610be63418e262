/*
 * Converts texts, streams and files to and from Base64, and inflates zlib data. For files,
 * `Convert` chooses the decoder by the name's ending, and `ConvertBase64File` then stores the
 * result and may remove the source. An empty optional means that there was nothing to convert or
 * that the file was refused. Input is held in memory as a whole.
 */
#include "common/base64_files.h"

#include <QVersionNumber>

#include "common/media_lines.h"
#include "common/version_file.h"
#include "components/base64.h"
#include "components/compression.h"
#include "components/streams.h"
#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/prompter.h"

namespace common {
namespace {

using components::TBase64;

constexpr qsizetype kLineLength = 76;

QString EncodeInLines(const QByteArray& bytes) {
    return TBase64::NewLineAfterColumn(TBase64::Encode(bytes), kLineLength);
}

/// Reading as UTF-8 drops the byte-order mark that our own Base64 files begin with.
QByteArray DecodeBytes(const QByteArray& encoded) {
    return TBase64::Decode(QString::fromUtf8(encoded));
}

bool IsFromNewerProgram(const QString& header) {
    // Takes all but the last part, which is the version date: "10.2.D" leaves "10.2".
    const auto theirs = QVersionNumber::fromString(header.section('.', 0, -2));
    const auto ours = QVersionNumber::fromString(gVersion);
    // As texts, version 9 would be newer than version 10.
    if (!theirs.isNull() && !ours.isNull() && theirs != ours) {
        return theirs > ours;
    }
    // Reached when the versions are equal, so that the date decides, or when one of them does not
    // parse.
    return header > gVersion + '.' + gVersionDate;
}

std::optional<QString> DecodeReceiptFile(const QString& file) {
    const QStringList lines = LoadUtf8Lines(file);
    // A point is not in the Base64 alphabet, so one in the first line marks a header. `value`
    // gives an empty text for a file without lines, where `first` must not be called.
    const bool hasHeader = lines.value(0).contains('.');
    if (hasHeader && IsFromNewerProgram(lines.first())) {
        platform::MsgError("程式版本過舊，請安裝新版程式。");
        return std::nullopt;
    }
    return DecodeTextBase64(lines.value(hasHeader ? 1 : 0));
}

std::optional<QString> Convert(const QString& file, Base64Mode mode) {
    if (mode == Base64Mode::Encode) {
        return TBase64::Encode(platform::ReadFile(file));
    }
    // Only this ending gets the treatment by lines; any other file is decoded as a whole.
    if (file.endsWith(".b64", Qt::CaseInsensitive)) {
        return DecodeReceiptFile(file);
    }
    return platform::FromUtf8OrCp950(DecodeBytes(platform::ReadFile(file)));
}

}  // namespace

QString ConvertBase64Text(const QString& text, Base64Mode mode) {
    return mode == Base64Mode::Encode ? TBase64::Encode(text.toUtf8()) : DecodeTextBase64(text);
}

std::optional<QString> ConvertBase64File(const QString& source, const QString& destination, Base64Mode mode,
                                         bool deleteSource) {
    if (!platform::FileExists(source)) {
        return std::nullopt;
    }
    std::optional<QString> converted = Convert(source, mode);
    if (converted && !destination.isEmpty()) {
        // The source has been read in full by now, so both names may be the same file.
        platform::WriteFile(destination, platform::kUtf8Bom + converted->toUtf8());
    }
    // A refused conversion leaves the source in place, and so does converting a file onto itself.
    if (converted && deleteSource && source != destination) {
        platform::RemoveFile(source);
    }
    return converted;
}

QString EncodeTextBase64(const QString& text) {
    return EncodeInLines(text.toUtf8());
}

void EncodeStreamBase64(QIODevice& input, QIODevice& output) {
    // Base64 text is plain ASCII, so Latin-1 loses nothing.
    components::WriteToStream(output, EncodeInLines(input.readAll()).toLatin1());
}

QString DecodeTextBase64(const QString& text) {
    // Payment slips are written in the ANSI code page.
    return platform::FromUtf8OrCp950(TBase64::Decode(text));
}

void DecodeStreamBase64(QIODevice& input, QIODevice& output) {
    components::WriteToStream(output, DecodeBytes(input.readAll()));
}

void DecodeBase64File(const QString& source, const QString& destination) {
    platform::WriteFile(destination, DecodeBytes(platform::ReadFile(source)));
}

void InflateZlibFile(const QString& source, const QString& destination) {
    QByteArray stream;
    // Only the reading stands in the try block; a failure to inflate or to write keeps its own
    // message.
    try {
        stream = platform::ReadFile(source);
    } catch (const platform::FileError&) {
        throw platform::FileError("檔案讀取失敗");
    }
    platform::WriteFile(destination, components::Inflate(stream));
}

QString DecodeZippedBase64Text(const QString& text) {
    const QByteArray stream = TBase64::Decode(text);
    // Empty data is no zlib stream, so it is answered before `Inflate` sees it.
    if (stream.isEmpty()) {
        return {};
    }
    return SplitLines(QString::fromUtf8(components::Inflate(stream))).value(0);
}

}  // namespace common
