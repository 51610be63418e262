#include "widgets/viewer/line_index.h"

#include <limits>

namespace widgets {

void LineIndex::PushBack(qint64 start) {
    const qsizetype line = Size();
    if ((line & kRunMask) == 0) {
        runs_.push_back({.first = start});
    }
    Run& run = runs_.back();
    const qint64 distance = start - run.first;
    if (run.wide < 0 && distance > std::numeric_limits<uint32_t>::max()) {
        Widen(run);
    }
    if (run.wide >= 0) {
        wide_.push_back(start);
    }
    distances_.push_back(run.wide < 0 ? static_cast<uint32_t>(distance) : 0);
}

/// Copies the starts of the run so far in full, for the rest of it to follow.
void LineIndex::Widen(Run& run) {
    run.wide = static_cast<qint64>(wide_.size());
    for (qsizetype line = Size() & ~kRunMask; line < Size(); ++line) {
        wide_.push_back(run.first + distances_[line]);
    }
}

void LineIndex::Reserve(qsizetype lines) {
    distances_.reserve(static_cast<size_t>(lines));
    runs_.reserve(static_cast<size_t>((lines >> kRunBits) + 1));
}

qsizetype LineIndex::LineAt(qint64 offset) const {
    qsizetype before = -1;  // starts at or before the offset
    qsizetype after = Size();
    while (after - before > 1) {
        const qsizetype middle = before + (after - before) / 2;
        ((*this)[middle] <= offset ? before : after) = middle;
    }
    return before;
}

}  // namespace widgets
