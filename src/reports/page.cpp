/*
 * Records what a page shows as lists of texts and rules in call order; nothing is measured or
 * drawn here.
 */
#include "reports/page.h"

namespace reports {

Style Style::Aligned(Qt::AlignmentFlag flag) const {
    // The mask of the other axis survives, so Right() on the default style gives right and still
    // vertically centred.
    const Qt::Alignment other =
        (flag & Qt::AlignHorizontal_Mask) != 0 ? Qt::AlignVertical_Mask : Qt::AlignHorizontal_Mask;
    return {points, (alignment & other) | flag, ink, bold, keepsLines};
}

void Page::Text(const QRectF& box, const QString& text, const Style& style) {
    // An empty text leaves no item, so a Cell without text still gets its frame.
    if (!text.isEmpty()) {
        texts_.push_back({box, text, style});
    }
}

void Page::Rule(const QLineF& line, double width, Ink ink) {
    rules_.push_back({line, width, ink});
}

void Page::Frame(const QRectF& box, double width, Ink ink) {
    Rule({box.topLeft(), box.topRight()}, width, ink);
    Rule({box.topRight(), box.bottomRight()}, width, ink);
    Rule({box.bottomRight(), box.bottomLeft()}, width, ink);
    Rule({box.bottomLeft(), box.topLeft()}, width, ink);
}

void Page::Cell(const QRectF& box, const QString& text, const Style& style) {
    Frame(box);
    Text(box, text, style);
}

QString Stacked(const QString& text) {
    return text.split(QString(), Qt::SkipEmptyParts).join('\n');
}

}  // namespace reports
