/*
 * Records which characters beyond ASCII were drawn in which font, and later works out the glyphs
 * they became. Add runs for each piece of text and stores a drawing only when its font, character
 * and kind of context are new, so repeated text costs little more than lookups. Glyphs does the
 * expensive part: it lays out each stored drawing again, groups the results by the face that
 * really drew them and names each glyph by its lowest code point. The font indexes in drawings_
 * stay valid because fonts_ only grows.
 */
#include "widgets/drawn_text.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QtEndian>
#include <algorithm>

namespace widgets {
namespace {

constexpr char16_t kLastAscii = 0x7F;

/// Characters that take the script of the line around them.
bool TakesContext(QChar character) {
    // The enumeration begins with unknown, inherited and common, ahead of the real scripts, so one
    // comparison covers all three. Digits, spaces and most punctuation are common.
    return character.script() <= QChar::Script_Common;
}

/// False for the characters that break lines or steer the layout, which draw no glyph of their own.
bool HasGlyph(QChar character) {
    switch (character.category()) {
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
            return false;
        default:
            return true;
    }
}

/// The font's PostScript name, from its naming table, as the PDF writer names the font.
QByteArray PostScriptName(const QRawFont& font) {
    const QByteArray table = font.fontTable("name");
    // Reads a big-endian 16-bit number, or 0 past the end of the table. A missing table thus
    // counts zero records, and the family name is used instead.
    const auto word = [&table](qsizetype at) {
        return at + 2 <= table.size() ? qFromBigEndian<quint16>(table.constData() + at) : quint16(0);
    };
    constexpr quint16 kPostScriptName = 6;
    constexpr quint16 kWindows = 3;
    constexpr int kRecord = 12;
    const qsizetype strings = word(4);
    for (int record = 0; record < word(2); ++record) {
        // Records follow a 6-byte header, so record 2 starts at 6 + 2 * 12 = 30. Within a record,
        // the platform is at 0, the name's kind at 6, its length at 8 and its offset from
        // `strings` at 10.
        const qsizetype at = 6 + qsizetype(record) * kRecord;
        if (word(at + 6) != kPostScriptName) {
            continue;
        }
        const QByteArray text = table.mid(strings + word(at + 10), word(at + 8));
        // Windows records hold big-endian UTF-16, which is decoded below; the bytes of other
        // platforms are returned as they stand. The first PostScript name found wins.
        if (word(at) != kWindows) {
            return text;
        }
        QString name;
        for (qsizetype unit = 0; unit + 1 < text.size(); unit += 2) {
            name += QChar(qFromBigEndian<quint16>(text.constData() + unit));
        }
        return name.toLatin1();
    }
    return font.familyName().remove(' ').toLatin1();
}

/// How the PDF writer names the glyphs of a font: by the lowest code point that leads to each, 0 for none.
std::vector<char16_t> LowestCodes(const QRawFont& font) {
    // Each position holds its own code, so a glyph's index in the result is its code point.
    // Surrogates stay 0, as a high and a low one side by side would be read as one character and
    // shift the positions after them.
    QString all(0x10000, QChar(0));
    for (int code = 0; code < 0x10000; ++code) {
        if (!QChar::isSurrogate(static_cast<char32_t>(code))) {
            all[code] = QChar(static_cast<char16_t>(code));
        }
    }
    std::vector<quint32> glyphs(all.size());
    int count = static_cast<int>(glyphs.size());
    font.glyphIndexesForChars(all.constData(), static_cast<int>(all.size()), glyphs.data(), &count);
    std::vector<char16_t> lowest(0x10000, 0);
    // Runs downwards so that the lowest code is written last and stays: if 0x2F00 and 0x4E00 share
    // a glyph, 0x4E00 is overwritten by 0x2F00. Code 0 is left out because 0 means none.
    for (int code = count - 1; code > 0; --code) {
        if (glyphs[code] != 0 && glyphs[code] < lowest.size()) {
            lowest[glyphs[code]] = static_cast<char16_t>(code);
        }
    }
    return lowest;
}

/// The glyph that the font draws for the drawing's character, in the drawing's context, and the font that
/// has it, which is another than `font` where that lacks the character.
std::pair<QRawFont, quint32> GlyphOf(const QFont& font, const DrawnText::Drawing& drawing) {
    const QChar character(drawing.character);
    QString text(character);
    if (drawing.context != 0) {
        text = drawing.contextAfter ? text + QChar(drawing.context) : QChar(drawing.context) + text;
    }
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.isEmpty()) {
        return {};
    }
    // The character stands first when its context follows it, and last otherwise, so its glyph is
    // at that end of the runs. A lone character is found at the back.
    const QGlyphRun& run = drawing.contextAfter ? runs.front() : runs.back();
    const QList<quint32> glyphs = run.glyphIndexes();
    return {run.rawFont(), glyphs.isEmpty() ? 0 : (drawing.contextAfter ? glyphs.front() : glyphs.back())};
}

}  // namespace

void DrawnText::Add(const QFont& font, QStringView text) {
    if (std::ranges::all_of(text, [](QChar character) { return character.unicode() <= kLastAscii; })) {
        return;
    }
    const QString key = font.family() + '/' + font.styleName() + '/' + QString::number(font.weight()) +
                        (font.italic() ? "/i" : "");
    // The size is taken before the font is appended, so it is the index that a new font will get.
    const auto [index, added] = fontIndexes_.try_emplace(key, fonts_.size());
    if (added) {
        fonts_.push_back({.font = font});
    }
    const size_t fontIndex = index->second;
    OfFont& drawn = fonts_[fontIndex];
    char16_t context = 0;
    qsizetype waiting = -1;  // the first of the characters that wait for a context after them
    // In "（A，中", "（" waits until "A" comes and is stored with "A" after it. "A" is ASCII and only
    // becomes the context, in which "，" is then stored. "中" is stored without context and becomes
    // the next one. Once a context is set it is never cleared, so only characters at the start of
    // the text can wait.
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text[at];
        if (!TakesContext(character)) {
            for (qsizetype before = waiting; before >= 0 && before < at; ++before) {
                AddInContext(fontIndex, text[before].unicode(), character.unicode(), true);
            }
            waiting = -1;
            context = character.unicode();
            if (character.unicode() > kLastAscii && !character.isSurrogate() &&
                !drawn.seen[character.unicode()]) {
                drawn.seen.set(character.unicode());
                drawings_.push_back({fontIndex, {.character = character.unicode()}});
            }
        } else if (context != 0) {
            AddInContext(fontIndex, character.unicode(), context, false);
        } else if (waiting < 0) {
            waiting = at;
        }
    }
    // Still waiting here means that the text had no character of a script, so these are stored
    // without context.
    for (qsizetype before = waiting; before >= 0 && before < text.size(); ++before) {
        AddInContext(fontIndex, text[before].unicode(), 0, false);
    }
}

void DrawnText::AddInContext(size_t font, char16_t character, char16_t context, bool after) {
    if (character <= kLastAscii || !HasGlyph(character)) {
        return;
    }
    // The key holds the script from bit 32 up, the side in bit 16 and the character below. It
    // names the script, not the context character: "，" after "A" and after "B" is stored once,
    // with "A". Script 0 stands for no context, which no real context yields.
    const quint64 script = context == 0 ? 0 : QChar(context).script();
    if (fonts_[font].seenInContext.insert(script << 32 | quint64(after) << 16 | character).second) {
        drawings_.push_back({font, {.character = character, .context = context, .contextAfter = after}});
    }
}

components::DrawnFonts DrawnText::Glyphs() const {
    struct OfRawFont {
        components::DrawnGlyphs glyphs;
        std::vector<char16_t> lowestCodes;
        std::unordered_set<quint32> unnamed;
    };
    std::map<QString, OfRawFont> byFace;
    for (const auto& [font, drawing] : drawings_) {
        const auto [rawFont, glyph] = GlyphOf(fonts_[font].font, drawing);
        // Skips drawings that gave no glyph run, glyph 0, which stands for a missing character,
        // and glyphs beyond the table of lowest codes.
        if (!rawFont.isValid() || glyph == 0 || glyph >= 0x10000) {
            continue;
        }
        // Keyed by the face that drew the glyph, which may be a fallback shared by several
        // requested fonts. The costly table of lowest codes is built once for each face.
        auto [face, added] = byFace.try_emplace(rawFont.familyName() + '/' + rawFont.styleName());
        OfRawFont& of = face->second;
        if (added) {
            of.glyphs.font = PostScriptName(rawFont);
            of.lowestCodes = LowestCodes(rawFont);
        }
        // The first character drawn with a glyph keeps it. Glyphs that no code point leads to
        // directly, such as substituted forms, are listed once each by the character drawn.
        if (const char16_t named = of.lowestCodes[glyph]; named != 0) {
            of.glyphs.drawnFor.try_emplace(named, drawing.character);
        } else if (of.unnamed.insert(glyph).second) {
            of.glyphs.unnamed.push_back(drawing.character);
        }
    }
    components::DrawnFonts glyphs;
    for (auto& [face, of] : byFace) {
        glyphs.push_back(std::move(of.glyphs));
    }
    return glyphs;
}

}  // namespace widgets
