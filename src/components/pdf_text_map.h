#pragma once

#include <QByteArray>
#include <optional>

namespace components {

/// The character that a page drew with a glyph which the PDF's text map names by `named`. The PDF writer
/// names each glyph by the lowest code point that the font draws with it, and the CJK faces draw several
/// code points with one glyph: a blank and a TAB, 日 and the Kangxi radical ⽇, ～ and 〜. Of those the
/// pages draw the one that this system's texts hold, which are typed in, or come, in the Big5 repertoire.
/// `named` itself when it shares its glyph with nothing that would be drawn instead.
char16_t ShownCharacter(char16_t named);

/// A font's ToUnicode map in which each glyph that `ShownCharacter` names otherwise is named so, unless
/// another glyph of the font already stands for that character; nothing when no glyph needs it.
std::optional<QByteArray> MendedTextMap(const QByteArray& cmap);

}  // namespace components
