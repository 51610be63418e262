/*
 * Builds the shared fonts and labels, so that screens agree in type and colour. The label
 * functions build on each other: HeadingLabel starts from PlainLabel, which passes its text
 * through WithLineFeeds and its colour to SetTextColor.
 */
#include "widgets/look.h"

namespace widgets {
namespace {

QFont SizedFont(const QString& family, int pixels) {
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

}  // namespace

QFont ScreenFont() {
    return SizedFont("Noto Sans CJK TC", 15);
}

QFont HeadingFont() {
    QFont font = SizedFont("Noto Sans CJK TC", 20);
    font.setBold(true);
    return font;
}

QFont FixedFont() {
    // At 16 pixels a Chinese character is 16 wide and a half-width one 8.
    QFont font =
        SizedFont("Noto Sans Mono CJK TC", 16);  // an even size, so that a half column is whole pixels
    font.setStyleHint(QFont::Monospace);
    return font;
}

QLabel* PlainLabel(const QString& text, const QColor& color) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setText(WithLineFeeds(text));
    // Without a valid colour the label keeps the one of its palette.
    if (color.isValid()) {
        SetTextColor(*label, color);
    }
    return label;
}

QLabel* HeadingLabel(const QString& text) {
    QLabel* label = PlainLabel(text, kNavy);
    label->setFont(HeadingFont());
    return label;
}

void SetTextColor(QWidget& widget, const QColor& color) {
    QPalette palette = widget.palette();
    // Labels draw with WindowText, entry fields with Text; setting both serves either kind of
    // widget.
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    widget.setPalette(palette);
}

QString WithLineFeeds(QString text) {
    // The pair goes first: were lone CRs replaced before it, each CR LF would become two line
    // breaks.
    return text.replace("\r\n", "\n").replace('\r', '\n');
}

}  // namespace widgets
