/*
 * Paints a barcode into an image and reads its top row back, one character for each pixel.
 */
#include "annex/ui/barcode.h"

#include <gtest/gtest.h>

namespace annex {
namespace {

TEST(Barcode, PaintsTheStandardPatternInWholePixels) {
    const TBarcode barcode{.Text = "1"};
    QImage image(barcode.BarcodeWidth(), barcode.LineHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    barcode.DrawBarcode(painter);
    std::string pixels;
    for (int x = 0; x < image.width(); ++x) {
        pixels += image.pixelColor(x, 0) == Qt::black ? '1' : '0';
    }
    // Code 39 frames the text with asterisks: 12 + 1 + 12 + 1 + 12 = 38 pixels.
    EXPECT_EQ(pixels, "10010110110101101001010110100101101101");
}

}  // namespace
}  // namespace annex
