#pragma once

#include <QtGlobal>
#include <cstdint>
#include <vector>

namespace widgets {

/// Where each line of a text starts, in about four bytes a line rather than eight: a list of a hundred
/// megabytes has close to a million lines, and their index is all that the viewer holds that grows with it.
/// The lines come in runs of a fixed number; a run keeps where its first line starts in full and where each
/// of its lines starts as a 32-bit distance from there. A run that reaches 4 GiB past its first line (lines
/// of megabytes, such as those of a file without breaks) keeps its starts in full. Any line's start is found
/// at once.
class LineIndex {
public:
    LineIndex() = default;

    qsizetype Size() const { return static_cast<qsizetype>(distances_.size()); }
    /// Where the line starts; `line` below Size().
    qint64 operator[](qsizetype line) const {
        const Run& run = runs_[static_cast<size_t>(line) >> kRunBits];
        return run.wide < 0 ? run.first + distances_[line] : wide_[run.wide + (line & kRunMask)];
    }
    qint64 Back() const { return (*this)[Size() - 1]; }

    /// Adds the start of the next line, at or after the last one.
    void PushBack(qint64 start);
    /// Makes room for `lines` in all, so that the index is not copied as it grows.
    void Reserve(qsizetype lines);
    /// The last line that starts at or before `offset`; -1 when none does.
    qsizetype LineAt(qint64 offset) const;

private:
    static constexpr int kRunBits = 10;
    static constexpr qsizetype kRunMask = (qsizetype{1} << kRunBits) - 1;

    struct Run {
        qint64 first = 0;  ///< Where its first line starts.
        qint64 wide = -1;  ///< Where its starts begin in `wide_`, when they are kept in full.
    };

    void Widen(Run& run);

    std::vector<uint32_t> distances_;  ///< One a line, also of a run kept in full.
    std::vector<Run> runs_;
    std::vector<qint64> wide_;
};

}  // namespace widgets
