#pragma once

#include <QPainter>

namespace annex {

/// Paints a Code 39 symbol in pixels, from the painter's origin. Throws for a text that Code 39 cannot carry.
struct TBarcode {
    QString Text = "123456789";
    int FontSize = 10;
    int LineHeight = 20;
    /// Of a narrow element; a wide one has twice that.
    int LineWidth = 1;
    /// Writes the text under the bars, within `LineHeight`.
    bool showsText = false;

    int BarcodeWidth() const;
    void DrawBarcode(QPainter& painter) const;
};

}  // namespace annex
