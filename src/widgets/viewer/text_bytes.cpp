/*
 * Gives a text's bytes by offset, whether they lie in a file or in memory. OfFile or OfText sets
 * up an object that is only read afterwards, and a Reader fetches ranges of it, choosing the
 * source by whether the path is empty. Offset 0 is the first byte after a byte-order mark. A
 * Reader refers to its TextBytes, which has to outlive it.
 */
#include "widgets/viewer/text_bytes.h"

#include <QStringDecoder>

#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/files.h"

namespace widgets {
namespace {

constexpr qint64 kMarkLength = 3;

[[noreturn]] void FailToRead(const QFile& file) {
    throw platform::FileError(QString("無法讀取檔案「%1」：%2").arg(file.fileName(), file.errorString()));
}

}  // namespace

std::shared_ptr<const TextBytes> TextBytes::OfFile(const QString& path) {
    std::shared_ptr<TextBytes> bytes(new TextBytes);
    QFile file(platform::ResolveFile(path));
    if (!file.open(QIODevice::ReadOnly)) {
        FailToRead(file);
    }
    // Four bytes hold the longest mark, that of UTF-32; peeking leaves them in place for readAll
    // below.
    const QByteArray start = file.peek(4);
    const auto marked = QStringConverter::encodingForData(start);
    if (marked && *marked != QStringConverter::Utf8) {
        // Rare and small (notices of other programs): held, so that every line is read the same way.
        return OfText(QStringDecoder(*marked).decode(file.readAll()));
    }
    bytes->path_ = file.fileName();
    bytes->encoding_ = marked ? LineEncoding::Utf8 : LineEncoding::Utf8OrCp950;
    bytes->skipped_ = marked ? kMarkLength : 0;
    // A marked file of 10 bytes has size 7, and its offset 0 is read from position 3.
    bytes->size_ = file.size() - bytes->skipped_;
    return bytes;
}

std::shared_ptr<const TextBytes> TextBytes::OfText(const QString& text) {
    std::shared_ptr<TextBytes> bytes(new TextBytes);
    bytes->held_ = text.toUtf8();
    bytes->size_ = bytes->held_.size();
    bytes->encoding_ = LineEncoding::Utf8;
    return bytes;
}

QString TextBytes::Decode(QByteArrayView line) const {
    return encoding_ == LineEncoding::Utf8 ? QString::fromUtf8(line) : platform::FromUtf8OrCp950(line);
}

TextBytes::Reader::Reader(const TextBytes& bytes) : bytes_(bytes), file_(bytes.path_) {
    if (!bytes.path_.isEmpty() && !file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        FailToRead(file_);
    }
}

QByteArray TextBytes::Reader::Read(qint64 offset, qint64 length) {
    QByteArray read(std::max<qint64>(0, std::min(length, bytes_.size_ - offset)), Qt::Uninitialized);
    read.truncate(ReadInto(offset, read.data(), read.size()));
    return read;
}

qint64 TextBytes::Reader::ReadInto(qint64 offset, char* into, qint64 length) {
    // The size taken at opening is the limit: what is appended to the file later is not read.
    length = std::max<qint64>(0, std::min(length, bytes_.size_ - offset));
    if (bytes_.path_.isEmpty()) {
        std::copy_n(bytes_.held_.constData() + offset, length, into);
        return length;
    }
    qint64 done = 0;
    // A file that shrank while it is shown reads as ending early, never as an error in the middle of a paint.
    if (file_.seek(bytes_.skipped_ + offset)) {
        // A read may give fewer bytes than asked for, so it is repeated until the range is full,
        // the file ends or an error stops it.
        for (qint64 got = 0; done < length && (got = file_.read(into + done, length - done)) > 0;) {
            done += got;
        }
    }
    return done;
}

}  // namespace widgets
