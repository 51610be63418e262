#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "widgets/viewer/text_bytes.h"

namespace widgets {

/// Finds where lines start, reading a text block by block: after LF, after CR LF and after a CR alone, as
/// text controls break lines. A text that ends with a break has an empty last line.
class LineBreakScanner {
public:
    /// Adds the start of every line that begins in `block`, whose first byte is at `offset`.
    void Scan(QByteArrayView block, qint64 offset, std::vector<qint64>& starts);
    /// Settles a CR at the very end of the text.
    void Finish(qint64 end, std::vector<qint64>& starts);

private:
    bool crPending_ = false;  ///< The block ended with a CR, which the next byte makes a CR LF or not.
};

/// The line without the break that ends it.
QByteArrayView WithoutBreak(QByteArrayView line);

/// Reads the lines of a text from its start, one after the other, holding only a block of it.
class LineStream {
public:
    explicit LineStream(const TextBytes& bytes);

    /// False after the last line.
    bool Next(QString& line);
    /// How far the reading has come, in bytes.
    qint64 Position() const { return lineStart_; }

private:
    bool ReadBlock();
    /// The buffered bytes from `from` to `to`, as offsets into the text.
    QByteArrayView Buffered(qint64 from, qint64 to) const;

    const TextBytes& bytes_;
    TextBytes::Reader reader_;
    LineBreakScanner scanner_;
    /// The line begun and the block that follows it, read in place: it stays a block and a line long,
    /// however long the text.
    std::vector<char> buffer_;
    qint64 bufferOffset_ = 0;
    qint64 read_ = 0;
    std::vector<qint64> starts_;
    size_t nextStart_ = 0;
    qint64 lineStart_ = 0;
    bool ended_ = false;
};

}  // namespace widgets
