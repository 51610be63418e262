#pragma once

#include <QString>

// Text counted in characters, as the files and the database count it. A character beyond the 16-bit range
// takes two units of a QString, and a cut by units can part them; a cut here never does.
namespace components {

/// How many characters the text holds.
qsizetype CharacterCount(QStringView text);

/// At most `count` characters from the character at `start` on, both counted from 0; all those that
/// follow when `count` is negative. Like `QStringView::mid`, a text too short gives less, or nothing.
QStringView CharactersOf(QStringView text, qsizetype start, qsizetype count = -1);

inline QStringView FirstCharacters(QStringView text, qsizetype count) {
    return CharactersOf(text, 0, count);
}

/// Whether a cut by units, such as the field of a fixed-width line, has parted a character: the text holds
/// half of one.
bool HoldsHalfCharacter(QStringView text);

}  // namespace components
