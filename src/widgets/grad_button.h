#pragma once

#include <QAbstractButton>

namespace widgets {

enum class GradientStyle { gsHorizontal, gsVertical, gsElliptic, gsRectangle, gsVertCenter, gsHorizCenter };
enum class TextStyle { tsNormal, tsRaised, tsInset };
enum class TextShade { stLight, stHeavy };

struct GradientLook {
    QColor BeginColor{0xFF, 0x80, 0x40};
    QColor EndColor{0xFF, 0xFF, 0x80};
    QColor BtnHiliteClr{0xFF, 0xFF, 0x80};  ///< The light side of the frame.
    QColor BtnShadowClr{0xFF, 0x00, 0x00};
    int BtnFrameSize = 1;
    GradientStyle gradientStyle = GradientStyle::gsElliptic;
    bool SwapColors = true;  ///< Begin and end change places while the button is pressed.
    TextStyle textStyle = TextStyle::tsInset;
    TextShade TextShadeType = TextShade::stLight;
    QColor TxtHiliteClr = Qt::white;
    QColor TxtShadowClr = Qt::darkGray;
    QColor DisabledColor = Qt::gray;
    Qt::Alignment Justification = Qt::AlignHCenter;
    bool ShowFocus = true;
};

/// A push button with a colour gradient; its icon stands left of the caption. Space clicks it; Enter moves
/// on.
class TGradBtn : public QAbstractButton {
public:
    explicit TGradBtn(const QString& caption, const GradientLook& look = {});

    /// The look while the mouse is over the button.
    void SetHoverLook(const GradientLook& look) { hoverLook_ = look; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PaintFace(QPainter& painter, const GradientLook& look) const;
    void PaintCaption(QPainter& painter, const GradientLook& look) const;
    QSize ContentSize() const;

    GradientLook look_;
    GradientLook hoverLook_;
};

}  // namespace widgets
