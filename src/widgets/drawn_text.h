#pragma once

#include <QFont>
#include <QStringView>
#include <bitset>
#include <cstddef>
#include <map>
#include <unordered_set>
#include <vector>

#include "components/pdf_text_map.h"

namespace widgets {

/// Keeps what is drawn into a PDF, so that the PDF's text can be named by the characters drawn rather than
/// by what its glyphs are guessed to stand for (components::MendPdfText). Cheap enough for every line of a
/// long printout: it keeps only the characters beyond ASCII, once each, and how a character that belongs
/// to no script stood in its line, since the font may draw it otherwise after Latin letters than after
/// ideographs.
class DrawnText {
public:
    void Add(const QFont& font, QStringView text);
    /// The glyphs that the fonts drew, as the PDF writer names them.
    components::DrawnFonts Glyphs() const;

    /// A character, and one of the line that decides how it is drawn: the nearest before it of a script,
    /// or else the nearest after it; none when the line has no character of a script.
    struct Drawing {
        char16_t character;
        char16_t context = 0;
        bool contextAfter = false;
    };

private:
    struct OfFont {
        QFont font;
        std::bitset<0x10000> seen;                  ///< Characters of a script, which need no context.
        std::unordered_set<quint64> seenInContext;  ///< Other characters, with the script of their context.
    };
    void AddInContext(size_t font, char16_t character, char16_t context, bool after);

    std::vector<OfFont> fonts_;
    /// By family and style, for the size does not change the glyphs.
    std::map<QString, size_t> fontIndexes_;
    std::vector<std::pair<size_t, Drawing>> drawings_;  ///< With the index of their font, in the order drawn.
};

}  // namespace widgets
