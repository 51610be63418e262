#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "widgets/viewer/line_breaks.h"
#include "widgets/viewer/line_index.h"
#include "widgets/viewer/text_bytes.h"

namespace widgets {

/// The lines of a text as the viewer shows them: the text's bytes and an index of where each line starts.
/// The first block is indexed at once, so that the first page shows whatever the text's size; the rest is
/// indexed in a thread of its own, and `onGrown` runs on the window's thread each time more of it is known.
/// Only what is shown is read and decoded.
class TextLines {
public:
    TextLines(std::shared_ptr<const TextBytes> bytes, QObject& context, std::function<void()> onGrown);
    ~TextLines();
    Q_DISABLE_COPY_MOVE(TextLines)

    /// The lines known so far: all of them once the index is complete.
    qsizetype Count() const { return starts_.Size(); }
    bool IsComplete() const { return complete_; }
    /// The line with the most bytes among those known, which is the widest but for the characters' widths.
    qsizetype Longest() const { return longest_; }

    QString Line(qsizetype line) const;
    /// `count` lines from `first` on, read at once; fewer at the end.
    QStringList Lines(qsizetype first, qsizetype count) const;
    /// Where the line starts and where its break ends, as offsets into the bytes.
    qint64 Start(qsizetype line) const { return starts_[line]; }
    qint64 End(qsizetype line) const;
    /// The line in which the byte lies, among those known.
    qsizetype LineAt(qint64 offset) const;

    const TextBytes& Bytes() const { return *bytes_; }
    std::shared_ptr<const TextBytes> SharedBytes() const { return bytes_; }

private:
    void Add(const std::vector<qint64>& starts, bool complete);
    void StartIndexing(LineBreakScanner scanner, QObject& context);

    std::shared_ptr<const TextBytes> bytes_;
    mutable TextBytes::Reader reader_;
    LineIndex starts_;
    qsizetype longest_ = 0;
    qint64 longestBytes_ = 0;
    bool complete_ = false;
    std::function<void()> grown_;  ///< Set once the lines are made, for the batches that follow.
    std::shared_ptr<TextLines*> alive_;
    std::jthread indexer_;
};

}  // namespace widgets
