#include "widgets/form/text_filter.h"

#include <QRegularExpression>

namespace widgets {
namespace {

// The same symbols, position by position, in their wide and their ASCII form.
constexpr QStringView kWideSymbols = u"\u3000！＠＃＄％︿＆＊（）＿＋～｛｝：”｜＜＞？－＝‵〔〕；’＼，。／";
constexpr QStringView kNarrowSymbols = uR"( !@#$%^&*()_+~{}:"|<>?-=`[];'\,./)";
static_assert(kWideSymbols.size() == kNarrowSymbols.size());

constexpr char16_t kFullWidthOffset = u'Ａ' - u'A';

bool IsWide(QChar c) {
    return c.unicode() > 0x80;
}

bool IsBetween(QChar c, char16_t first, char16_t last) {
    return c >= first && c <= last;
}

/// Letters and digits, and the one character after each of their ranges, widen by a fixed offset.
bool WidensByOffset(QChar c) {
    return IsBetween(c, u'a', u'{') || IsBetween(c, u'A', u'[') || IsBetween(c, u'0', u':');
}

/// A wide character without an ASCII form comes back unchanged.
QChar Narrow(QChar c) {
    if (c.unicode() > kFullWidthOffset && WidensByOffset(QChar(c.unicode() - kFullWidthOffset))) {
        return QChar(c.unicode() - kFullWidthOffset);
    }
    const qsizetype symbol = kWideSymbols.indexOf(c);
    return symbol < 0 ? c : kNarrowSymbols[symbol];
}

QChar Widen(QChar c) {
    if (WidensByOffset(c)) {
        return QChar(c.unicode() + kFullWidthOffset);
    }
    const qsizetype symbol = kNarrowSymbols.indexOf(c);
    return symbol < 0 ? c : kWideSymbols[symbol];
}

unsigned ClassOf(QChar ascii, QStringView symbols) {
    if (ascii == u' ') {
        return ceftSpace;
    }
    if (IsBetween(ascii, u'0', u'9')) {
        return ceftNumber;
    }
    if (IsBetween(ascii, u'A', u'Z')) {
        return ceftUpperCase;
    }
    if (IsBetween(ascii, u'a', u'z')) {
        return ceftLowerCase;
    }
    return symbols.contains(ascii) ? ceftSymbol : 0;
}

QChar ApplyCaseRule(QChar c, unsigned types) {
    const unsigned cases = types & (ceftUpperCase | ceftLowerCase);
    const unsigned own = ClassOf(Narrow(c), {});
    if (cases == ceftUpperCase && own == ceftLowerCase) {
        return c.toUpper();
    }
    return cases == ceftLowerCase && own == ceftUpperCase ? c.toLower() : c;
}

QString NormalizeCheckMask(QStringView mask) {
    static const QRegularExpression kForeign("[^ !9CE]");
    static const QRegularExpression kPairOrSingle("(CC)|C");
    return mask.toString().toUpper().remove(kForeign).replace(kPairOrSingle, "\\1");
}

}  // namespace

QString TextFilter::Apply(QStringView text) const {
    QString kept;
    for (QChar c : text) {
        if (UseBig5Type == TRDXUseBig5Type::cubNo) {
            c = Narrow(c);
        }
        c = ApplyCaseRule(c, ValidTextType);
        if (IsWide(c)) {
            if (UseBig5Type != TRDXUseBig5Type::cubNo) {
                kept += c;
            }
        } else if ((ClassOf(c, ValidSymbols) & ValidTextType) != 0) {
            kept += UseBig5Type == TRDXUseBig5Type::cubOnly ? Widen(c) : c;
        }
    }
    return kept;
}

bool MatchesCheckMask(QStringView text, QStringView mask, QStringView symbols) {
    const QString positions = NormalizeCheckMask(mask);
    if (text.size() != positions.size()) {
        return false;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar wanted = positions[i];
        const unsigned found = ClassOf(text[i], symbols);
        if (wanted == u'C') {
            if (!IsWide(text[i++])) {
                return false;
            }
            continue;
        }
        const bool fits = (wanted == u' ' && found == ceftSpace) || (wanted == u'!' && found == ceftSymbol) ||
                          (wanted == u'9' && found == ceftNumber) ||
                          (wanted == u'E' && (found == ceftUpperCase || found == ceftLowerCase));
        if (!fits) {
            return false;
        }
    }
    return true;
}

}  // namespace widgets
