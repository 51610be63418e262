#pragma once

#include <QByteArrayList>
#include <atomic>
#include <stop_token>

#include "widgets/viewer/text_bytes.h"

namespace widgets {

/// What a search looks for in a text's bytes: the search text as each of the text's lines may spell it, ASCII
/// letters in either case.
QByteArrayList SpellingsOf(const QString& text, LineEncoding encoding);

struct ByteSearch {
    QByteArrayList spellings;
    bool forward = true;
    /// Forward: a match starts at or after it. Backward: a match ends at or before it.
    qint64 from = 0;
};

/// Where the first match after (or the last before) `from` starts, or -1. Reports how many bytes it has
/// looked at; -1 too when stopped.
qint64 FindBytes(const TextBytes& bytes, const ByteSearch& search, const std::stop_token& stop,
                 std::atomic<int64_t>& searched);

}  // namespace widgets
