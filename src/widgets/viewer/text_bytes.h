#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>

namespace widgets {

/// How the lines of a text are spelt.
enum class LineEncoding {
    Utf8,         ///< The file said so with a byte-order mark.
    Utf8OrCp950,  ///< Each line UTF-8 when it is valid as such, otherwise CP950.
};

/// The bytes of a text, without its byte-order mark: a file that stays on disk and is read where it is
/// needed, or a text held in memory. Unchanged once made, so that any thread may read it.
class TextBytes {
public:
    /// Throws FileError when the file cannot be read. A UTF-16 or UTF-32 file is held as UTF-8.
    static std::shared_ptr<const TextBytes> OfFile(const QString& path);
    static std::shared_ptr<const TextBytes> OfText(const QString& text);

    qint64 Size() const { return size_; }
    LineEncoding Encoding() const { return encoding_; }
    QString Decode(QByteArrayView line) const;

    /// Reads for one thread: each reader has its own handle on the file.
    class Reader {
    public:
        explicit Reader(const TextBytes& bytes);
        /// The bytes from `offset` on, at most `length` of them; fewer only at the end.
        QByteArray Read(qint64 offset, qint64 length);
        /// Reads them into `into`, which has room for `length`, and gives how many there were.
        qint64 ReadInto(qint64 offset, char* into, qint64 length);

    private:
        const TextBytes& bytes_;
        QFile file_;
    };

private:
    TextBytes() = default;

    QString path_;  ///< Empty when the bytes are held.
    QByteArray held_;
    qint64 skipped_ = 0;  ///< The file's byte-order mark.
    qint64 size_ = 0;
    LineEncoding encoding_ = LineEncoding::Utf8OrCp950;
};

}  // namespace widgets
