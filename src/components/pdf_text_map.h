#pragma once

#include <QByteArray>
#include <map>
#include <optional>
#include <vector>

namespace components {

/// The character that a page drew with a glyph which the PDF's text map names by `named`. The PDF writer
/// names each glyph by the lowest code point that the font draws with it, and the CJK faces draw several
/// code points with one glyph: a blank and a TAB, 日 and the Kangxi radical ⽇, ～ and 〜. Of those the
/// pages draw the one that this system's texts hold, which are typed in, or come, in the Big5 repertoire.
/// `named` itself when it shares its glyph with nothing that would be drawn instead.
char16_t ShownCharacter(char16_t named);

/// What the pages drew with one font, as whoever drew them knows it: the PDF writer knows only glyphs, and
/// names each by the lowest code point that the font's character map leads to it, or leaves it unnamed
/// when the glyph was chosen by the font's own substitutions, as an ellipsis after Latin letters is.
struct DrawnGlyphs {
    QByteArray font;                        ///< The font's PostScript name, which the PDF names it by.
    std::map<char16_t, char16_t> drawnFor;  ///< By the name of a glyph, the character that was drawn with it.
    std::vector<char16_t> unnamed;  ///< The characters of the unnamed glyphs, in the order first drawn.
};
using DrawnFonts = std::vector<DrawnGlyphs>;

/// A font's ToUnicode map in which each glyph is named by the character that `drawn` says was drawn with
/// it, and otherwise as `ShownCharacter` names it unless another glyph of the font already stands for that
/// character. The glyphs below `glyphCount` that the map leaves out are named by `drawn->unnamed` in turn,
/// as the writer numbers its glyphs in the order first drawn; but only when there are as many of each.
/// Nothing when no glyph needs it.
std::optional<QByteArray> MendedTextMap(const QByteArray& cmap, const DrawnGlyphs* drawn = nullptr,
                                        quint32 glyphCount = 0);

}  // namespace components
