#include "components/pdf_text_map.h"

#include <QRegularExpression>
#include <QString>
#include <array>
#include <map>
#include <set>

namespace components {
namespace {

struct SharedGlyph {
    char16_t named;
    char16_t shown;
};

/// The code points that the Noto CJK faces draw with the glyph of a character of higher code point, and
/// which no decomposition leads to that character: radicals beside their ideographs, and punctuation beside
/// the full-width forms of Big5.
constexpr std::array kSharedGlyphs{
    SharedGlyph{0x2003, 0x3000}, SharedGlyph{0x2012, 0x2013}, SharedGlyph{0x2215, 0xFF0F},
    SharedGlyph{0x2E82, 0x4E5B}, SharedGlyph{0x2E83, 0x4E5A}, SharedGlyph{0x2E85, 0x4EBB},
    SharedGlyph{0x2E89, 0x5202}, SharedGlyph{0x2E8B, 0x353E}, SharedGlyph{0x2E8E, 0x5140},
    SharedGlyph{0x2E8F, 0x5C23}, SharedGlyph{0x2E90, 0x5C22}, SharedGlyph{0x2E92, 0x5DF3},
    SharedGlyph{0x2E93, 0x5E7A}, SharedGlyph{0x2E94, 0x5F51}, SharedGlyph{0x2E96, 0x5FC4},
    SharedGlyph{0x2E98, 0x624C}, SharedGlyph{0x2E99, 0x6535}, SharedGlyph{0x2E9E, 0x6B7A},
    SharedGlyph{0x2EA0, 0x6C11}, SharedGlyph{0x2EA1, 0x6C35}, SharedGlyph{0x2EA3, 0x706C},
    SharedGlyph{0x2EA4, 0x722B}, SharedGlyph{0x2EA6, 0x4E2C}, SharedGlyph{0x2EA8, 0x72AD},
    SharedGlyph{0x2EAB, 0x7F52}, SharedGlyph{0x2EAD, 0x793B}, SharedGlyph{0x2EAF, 0x7CF9},
    SharedGlyph{0x2EB0, 0x7E9F}, SharedGlyph{0x2EB1, 0x7F53}, SharedGlyph{0x2EB9, 0x8002},
    SharedGlyph{0x2EBA, 0x8080}, SharedGlyph{0x2EBF, 0x8279}, SharedGlyph{0x2EC2, 0x8864},
    SharedGlyph{0x2EC3, 0x8980}, SharedGlyph{0x2EC5, 0x89C1}, SharedGlyph{0x2EC8, 0x8BA0},
    SharedGlyph{0x2EC9, 0x8D1D}, SharedGlyph{0x2ECB, 0x8F66}, SharedGlyph{0x2ECE, 0x8FB6},
    SharedGlyph{0x2ED0, 0x9485}, SharedGlyph{0x2ED1, 0x9577}, SharedGlyph{0x2ED2, 0x9578},
    SharedGlyph{0x2ED3, 0x957F}, SharedGlyph{0x2ED4, 0x95E8}, SharedGlyph{0x2ED6, 0x961D},
    SharedGlyph{0x2ED9, 0x97E6}, SharedGlyph{0x2EDA, 0x9875}, SharedGlyph{0x2EDB, 0x98CE},
    SharedGlyph{0x2EDC, 0x98DE}, SharedGlyph{0x2EE0, 0x9963}, SharedGlyph{0x2EE2, 0x9A6C},
    SharedGlyph{0x2EE5, 0x9C7C}, SharedGlyph{0x2EE6, 0x9E1F}, SharedGlyph{0x2EE7, 0x5364},
    SharedGlyph{0x2EE8, 0x9EA6}, SharedGlyph{0x2EE9, 0x9EC4}, SharedGlyph{0x2EEA, 0x9EFE},
    SharedGlyph{0x2EEB, 0x6589}, SharedGlyph{0x2EEC, 0x9F50}, SharedGlyph{0x2EEE, 0x9F7F},
    SharedGlyph{0x2EF0, 0x9F99}, SharedGlyph{0x2EF2, 0x4E80}, SharedGlyph{0x301C, 0xFF5E}};

static_assert(std::ranges::is_sorted(kSharedGlyphs, {}, &SharedGlyph::named));

/// A ToUnicode map read into glyph codes and their texts. The parts between its mapping sections stay as
/// they were.
struct TextMap {
    std::map<quint32, QString> texts;
    qsizetype codeDigits = 4;
    QString before;  ///< Up to the first mapping section.
    QString after;   ///< From the end of the last one.
};

QString Hex(const QString& token) {
    return QString(token).remove(QRegularExpression(R"([<>\s])"));
}

/// The text of a destination string, which holds UTF-16BE.
QString TextOfHex(const QString& hex) {
    QString text;
    for (qsizetype unit = 0; unit + 4 <= hex.size(); unit += 4) {
        text += QChar(static_cast<char16_t>(hex.mid(unit, 4).toUInt(nullptr, 16)));
    }
    return text;
}

QString HexOfText(const QString& text) {
    QString hex;
    for (const QChar unit : text) {
        hex += QString("%1").arg(unit.unicode(), 4, 16, QChar('0')).toUpper();
    }
    return hex;
}

/// The text of each code from `low` to `high`: one destination each, or, when a range has only one, texts
/// that count on from it.
void AddRange(TextMap& map, quint32 low, quint32 high, const QStringList& destinations) {
    for (quint32 code = low; code <= high; ++code) {
        const qsizetype index = code - low;
        if (destinations.size() > 1 || low == high) {
            if (index < destinations.size()) {
                map.texts[code] = TextOfHex(destinations[index]);
            }
        } else if (QString text = TextOfHex(destinations.value(0)); !text.isEmpty()) {
            text.back() = QChar(static_cast<char16_t>(text.back().unicode() + index));
            map.texts[code] = text;
        }
    }
}

/// Reads the entries of one bfchar or bfrange section; false when they are not as the format has them.
bool ReadSection(TextMap& map, bool ranges, const QString& body) {
    static const QRegularExpression kToken(R"(<[0-9A-Fa-f\s]*>|\[|\])");
    QStringList tokens;
    for (const QRegularExpressionMatch& token : kToken.globalMatch(body)) {
        tokens << token.captured();
    }
    for (qsizetype at = 0; at < tokens.size();) {
        const QString low = Hex(tokens[at]);
        const QString high = ranges ? Hex(tokens.value(at + 1)) : low;
        at += ranges ? 2 : 1;
        QStringList destinations;
        if (tokens.value(at) == "[") {
            for (++at; at < tokens.size() && tokens[at] != "]"; ++at) {
                destinations << Hex(tokens[at]);
            }
        } else {
            destinations << Hex(tokens.value(at));
        }
        ++at;
        if (low.isEmpty() || high.isEmpty() || destinations.contains(QString())) {
            return false;
        }
        map.codeDigits = low.size();
        AddRange(map, low.toUInt(nullptr, 16), high.toUInt(nullptr, 16), destinations);
    }
    return true;
}

std::optional<TextMap> ReadTextMap(const QString& cmap) {
    static const QRegularExpression kSection(R"((\d+)\s+begin(bfchar|bfrange)\b(.*?)\bend\2\b)",
                                             QRegularExpression::DotMatchesEverythingOption);
    TextMap map;
    qsizetype end = -1;
    for (const QRegularExpressionMatch& section : kSection.globalMatch(cmap)) {
        if (end < 0) {
            map.before = cmap.left(section.capturedStart());
        }
        end = section.capturedEnd();
        if (!ReadSection(map, section.captured(2) == "bfrange", section.captured(3))) {
            return std::nullopt;
        }
    }
    if (end < 0) {
        return std::nullopt;
    }
    map.after = cmap.mid(end);
    return map;
}

/// The map again, each glyph in a bfchar entry, a hundred to a section as the format allows.
QByteArray Written(const TextMap& map) {
    constexpr int kEntriesPerSection = 100;
    QString sections;
    for (auto entry = map.texts.begin(); entry != map.texts.end();) {
        QString lines;
        int count = 0;
        for (; entry != map.texts.end() && count < kEntriesPerSection; ++entry, ++count) {
            lines += QString("<%1> <%2>\n")
                         .arg(entry->first, static_cast<int>(map.codeDigits), 16, QChar('0'))
                         .arg(HexOfText(entry->second));
        }
        sections += QString("%1 beginbfchar\n%2endbfchar\n").arg(count).arg(lines);
    }
    return (map.before + sections + map.after).toLatin1();
}

/// Names the glyphs that the map leaves out by the characters drawn with glyphs of no name.
bool NameUnnamed(TextMap& map, const std::vector<char16_t>& unnamed, quint32 glyphCount) {
    std::vector<quint32> missing;
    for (quint32 code = 1; code < glyphCount && missing.size() <= unnamed.size(); ++code) {
        if (!map.texts.contains(code)) {
            missing.push_back(code);
        }
    }
    if (missing.empty() || missing.size() != unnamed.size()) {
        return false;  // which glyph is which cannot be told
    }
    for (size_t index = 0; index < missing.size(); ++index) {
        map.texts[missing[index]] = QString(QChar(unnamed[index]));
    }
    return true;
}

/// The character that was drawn with the glyph named `name`, when the one who drew it said.
std::optional<char16_t> DrawnWith(const DrawnGlyphs* drawn, char16_t name) {
    if (drawn) {
        if (const auto found = drawn->drawnFor.find(name); found != drawn->drawnFor.end()) {
            return found->second;
        }
    }
    return std::nullopt;
}

}  // namespace

char16_t ShownCharacter(char16_t named) {
    if (named == u'\t') {
        return u' ';  // a font without a TAB draws it with the blank's glyph
    }
    const QChar character(named);
    const QString decomposed = character.decomposition();
    const bool radical = named >= 0x2E80 && named <= 0x2FDF;
    if (decomposed.size() == 1 && (radical || character.decompositionTag() == QChar::Canonical)) {
        return decomposed.front().unicode();
    }
    const auto* shared = std::ranges::lower_bound(kSharedGlyphs, named, {}, &SharedGlyph::named);
    return shared != kSharedGlyphs.end() && shared->named == named ? shared->shown : named;
}

std::optional<QByteArray> MendedTextMap(const QByteArray& cmap, const DrawnGlyphs* drawn,
                                        quint32 glyphCount) {
    std::optional<TextMap> map = ReadTextMap(QString::fromLatin1(cmap));
    if (!map) {
        return std::nullopt;
    }
    std::set<QString> named;
    for (const auto& [code, text] : map->texts) {
        named.insert(text);
    }
    bool mended = drawn && NameUnnamed(*map, drawn->unnamed, glyphCount);
    for (auto& [code, text] : map->texts) {
        if (text.size() != 1) {
            continue;
        }
        const std::optional<char16_t> known = DrawnWith(drawn, text.front().unicode());
        const QString shown(QChar(known.value_or(ShownCharacter(text.front().unicode()))));
        if (shown != text && (known || !named.contains(shown))) {
            text = shown;
            mended = true;
        }
    }
    return mended ? std::optional(Written(*map)) : std::nullopt;
}

}  // namespace components
