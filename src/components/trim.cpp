/*
 * Cuts characters up to U+0020 off the ends of a view; the `QString` overload and `IsBlank` build
 * on that.
 */
#include "components/trim.h"

#include <algorithm>

namespace components {
namespace {

bool IsBlankChar(QChar c) {
    return c <= u' ';
}

}  // namespace

QStringView TrimRight(QStringView text) {
    while (!text.isEmpty() && IsBlankChar(text.back())) {
        text.chop(1);
    }
    return text;
}

QStringView Trim(QStringView text) {
    return TrimRight(QStringView(std::find_if_not(text.begin(), text.end(), IsBlankChar), text.end()));
}

QString Trim(const QString& text) {
    const QStringView trimmed = Trim(QStringView(text));
    // Untouched text is returned as it is, sharing its data instead of copying it.
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

bool IsBlank(QStringView text) {
    return TrimRight(text).isEmpty();
}

}  // namespace components
