/*
 * Has the reports module lay out the Code 39 symbol, then repaints its bars in whole pixels,
 * stretched to the width that BarcodeWidth computes.
 */
#include "annex/ui/barcode.h"

#include "reports/barcode.h"

namespace annex {
namespace {

/// Six narrow and three wide elements, and the gap before the next character.
constexpr int kUnitsPerCharacter = 13;
constexpr int kTextMargin = 8;

}  // namespace

int TBarcode::BarcodeWidth() const {
    const int characters = static_cast<int>(Text.size()) + 2;  // with the start and stop marks
    // No gap follows the last character, hence the -1: nine characters at LineWidth 1 give 11 * 13
    // - 1 = 142 pixels.
    return ((characters * kUnitsPerCharacter) - 1) * LineWidth;
}

void TBarcode::DrawBarcode(QPainter& painter) const {
    reports::Page symbol;
    reports::DrawCode39(symbol, QRectF(0, 0, BarcodeWidth(), 1), Text);
    const double origin = symbol.Bars().front().left();
    const double scale = BarcodeWidth() / (symbol.Bars().back().right() - origin);
    // The bars get what the text leaves: LineHeight 40 and FontSize 10 give 40 - 10 - 8 = 22.
    const int height = showsText ? LineHeight - FontSize - kTextMargin : LineHeight;
    painter.fillRect(0, 0, BarcodeWidth(), height, Qt::white);
    for (const QRectF& bar : symbol.Bars()) {
        painter.fillRect(qRound((bar.left() - origin) * scale), 0, qRound(bar.width() * scale), height,
                         Qt::black);
    }
    if (showsText) {
        painter.setPen(Qt::black);
        painter.setFont(QFont(painter.font().family(), FontSize));
        painter.drawText(QRect(1, height, BarcodeWidth(), LineHeight - height), Qt::TextDontClip, Text);
    }
}

}  // namespace annex
