/*
 * Walks the UTF-16 units of a text and treats a high surrogate followed by a low one as a single
 * character. A lone surrogate counts as one character.
 */
#include "components/characters.h"

#include <algorithm>

namespace components {
namespace {

/// The two units of one character.
bool IsPairAt(QStringView text, qsizetype at) {
    return text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
}

/// Where the character `characters` characters on from the unit `from` begins, or the end.
qsizetype UnitAfter(QStringView text, qsizetype from, qsizetype characters) {
    qsizetype at = from;
    for (; characters > 0 && at < text.size(); --characters) {
        at += IsPairAt(text, at) ? 2 : 1;
    }
    return at;
}

}  // namespace

qsizetype CharacterCount(QStringView text) {
    qsizetype pairs = 0;
    for (qsizetype at = 1; at < text.size(); ++at) {
        // A pair is counted at its low half: one letter and one pair are 3 units less 1 pair, so 2
        // characters.
        pairs += text[at].isLowSurrogate() && text[at - 1].isHighSurrogate();
    }
    return text.size() - pairs;
}

QStringView CharactersOf(QStringView text, qsizetype start, qsizetype count) {
    // `UnitAfter` stops at the end of the text, so `begin` and `end` always suit `sliced`.
    const qsizetype begin = UnitAfter(text, 0, std::max<qsizetype>(start, 0));
    const qsizetype end = count < 0 ? text.size() : UnitAfter(text, begin, count);
    return text.sliced(begin, end - begin);
}

bool HoldsHalfCharacter(QStringView text) {
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (IsPairAt(text, at)) {
            // Steps over the low half, which would otherwise look like a lone one.
            ++at;
        } else if (text[at].isSurrogate()) {
            return true;
        }
    }
    return false;
}

}  // namespace components
