#include "platform/excerpt.h"

namespace platform {

QString Excerpt(QStringView text, int characters) {
    // Characters, not code units: one beyond the Basic Multilingual Plane is kept whole.
    qsizetype end = 0;
    for (int counted = 0; end < text.size() && counted < characters; ++counted) {
        const bool pair =
            text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return end == text.size() ? text.toString() : text.first(end).toString() + u'…';
}

}  // namespace platform
