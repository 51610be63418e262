#include "widgets/grad_button.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

#include <QtWidgets/qdrawutil.h>

#include "widgets/dialog.h"

namespace widgets {
namespace {

constexpr QSize kPadding(28, 14);
constexpr int kGap = 2;

// Gradients are laid out in a unit square that is stretched over the button.
QGradient ShapeOf(GradientStyle style) {
    switch (style) {
        case GradientStyle::gsHorizontal:
            return QLinearGradient(0, 0, 1, 0);
        case GradientStyle::gsVertical:
            return QLinearGradient(0, 0, 0, 1);
        case GradientStyle::gsVertCenter:
            return QLinearGradient(0, 0, 0, 0.5);
        case GradientStyle::gsHorizCenter:
        case GradientStyle::gsRectangle:
            return QLinearGradient(0, 0, 0.5, 0);
        case GradientStyle::gsElliptic:
            break;
    }
    return QRadialGradient(0.5, 0.5, 5.0 / 6);
}

QBrush GradientBrush(GradientStyle style, const QColor& begin, const QColor& end) {
    const bool fromCentre = style == GradientStyle::gsElliptic;
    QGradient gradient = ShapeOf(style);
    gradient.setSpread(QGradient::ReflectSpread);
    gradient.setStops({{0, fromCentre ? end : begin}, {1, fromCentre ? begin : end}});
    return gradient;
}

}  // namespace

TGradBtn::TGradBtn(const QString& caption, const GradientLook& look) : look_(look), hoverLook_(look) {
    setText(caption);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

QSize TGradBtn::ContentSize() const {
    const int picture = icon().isNull() ? 0 : iconSize().width() + kGap;
    return fontMetrics().size(Qt::TextShowMnemonic, text()) + QSize(picture, 0);
}

QSize TGradBtn::sizeHint() const {
    return ContentSize() + kPadding;
}

void TGradBtn::paintEvent(QPaintEvent*) {
    GradientLook look = underMouse() ? hoverLook_ : look_;
    if (!isEnabled()) {
        look.BeginColor = look.BtnShadowClr = palette().color(QPalette::Mid);
        look.EndColor = look.BtnHiliteClr = palette().color(QPalette::Button);
        look.textStyle = TextStyle::tsInset;
    }
    if (isDown()) {
        std::swap(look.BtnHiliteClr, look.BtnShadowClr);
        if (look.SwapColors) {
            std::swap(look.BeginColor, look.EndColor);
        }
    }
    QPainter painter(this);
    PaintFace(painter, look);
    PaintCaption(painter, look);
    if (look.ShowFocus && hasFocus()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(kGap, kGap, -kGap - 1, -kGap - 1));
    }
}

void TGradBtn::PaintFace(QPainter& painter, const GradientLook& look) const {
    painter.save();
    painter.scale(width(), height());
    painter.fillRect(QRectF(0, 0, 1, 1), GradientBrush(look.gradientStyle, look.BeginColor, look.EndColor));
    if (look.gradientStyle == GradientStyle::gsRectangle) {
        // Nested rectangles are the left-right gradient with the top and bottom triangles turned.
        painter.setPen(Qt::NoPen);
        painter.setBrush(GradientBrush(GradientStyle::gsVertCenter, look.BeginColor, look.EndColor));
        painter.drawPolygon(QPolygonF({{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    }
    painter.restore();

    QPalette frame;
    frame.setColor(QPalette::Light, look.BtnHiliteClr);
    frame.setColor(QPalette::Dark, look.BtnShadowClr);
    qDrawShadePanel(&painter, rect(), frame, false, look.BtnFrameSize);
}

void TGradBtn::PaintCaption(QPainter& painter, const GradientLook& look) const {
    QRect area = QStyle::alignedRect(Qt::LeftToRight, look.Justification | Qt::AlignVCenter, ContentSize(),
                                     rect().adjusted(kGap, 0, -kGap, 0));
    if (isDown()) {
        area.translate(1, 1);
    }
    icon().paint(&painter, QRect(area.topLeft(), QSize(iconSize().width(), area.height())));
    const auto draw = [&](int offset, const QColor& color) {
        painter.setPen(color);
        painter.drawText(area.translated(offset, offset),
                         Qt::AlignRight | Qt::AlignVCenter | Qt::TextShowMnemonic, text());
    };
    if (look.textStyle != TextStyle::tsNormal) {
        const int lightSide = look.textStyle == TextStyle::tsRaised ? -1 : 1;
        if (look.TextShadeType == TextShade::stHeavy) {
            draw(-lightSide, look.TxtShadowClr);
        }
        draw(lightSide, look.TxtHiliteClr);
    }
    draw(0, isEnabled() ? palette().color(QPalette::ButtonText) : look.DisabledColor);
}

void TGradBtn::keyPressEvent(QKeyEvent* event) {
    if (IsEnterKey(*event)) {
        focusNextChild();
    } else {
        QAbstractButton::keyPressEvent(event);
    }
}

}  // namespace widgets
