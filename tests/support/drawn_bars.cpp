/*
 * Finds where the bars of a list's header and first line land by drawing them and looking at the
 * pixels. The texts are thinned to bars and blanks, the window is grabbed once, and each band of
 * the picture is scanned for columns that stand out from its commonest colour. Both results count
 * from the window's left edge, so they can be compared directly.
 */
#include "support/drawn_bars.h"

#include <QHash>
#include <QImage>
#include <cstdlib>

namespace support {
namespace {

/// `text` with each character but "|" replaced by blanks that take as much room.
QString OnlyBars(const QString& text, const QFontMetrics& metrics) {
    QString bars;
    const int blank = metrics.horizontalAdvance(' ');
    for (const QChar c : text) {
        // Rounds to the nearest whole number of blanks: with a blank 4 wide, a character 10 wide
        // gives (10 + 2) / 4 = 3.
        bars += c == '|' ? QString(c) : QString((metrics.horizontalAdvance(c) + blank / 2) / blank, ' ');
    }
    return bars;
}

QRgb CommonestColour(const QImage& image, const QRect& band) {
    QHash<QRgb, int> counts;
    for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = band.left(); x <= band.right(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    // The band must hold at least one pixel, or there is no entry to take the key of.
    return std::max_element(counts.cbegin(), counts.cend()).key();
}

bool IsInked(const QImage& image, const QRect& band, int x, QRgb background) {
    constexpr int kContrast = 80;
    for (int y = band.top(); y <= band.bottom(); ++y) {
        if (std::abs(qGray(image.pixel(x, y)) - qGray(background)) > kContrast) {
            return true;
        }
    }
    return false;
}

/// The centres of the narrow inked stripes of `band`; wider ones, such as a check box, and the band's own
/// edges, where a focus frame may stand, are no bars.
std::vector<int> BarCentres(const QImage& image, const QRect& band) {
    constexpr int kWidestBar = 3;
    constexpr int kEdge = 2;
    const QRgb background = CommonestColour(image, band);
    std::vector<int> centres;
    for (int x = band.left() + kEdge; x <= band.right() - kEdge; ++x) {
        const int first = x;
        while (x <= band.right() - kEdge && IsInked(image, band, x, background)) {
            ++x;
        }
        if (x > first && x - first <= kWidestBar) {
            // x is one past the stripe, so this is first plus last column, twice the centre:
            // columns 10 and 11 give 21, or 10.5 pixels.
            centres.push_back(first + x - 1);
        }
    }
    return centres;
}

}  // namespace

DrawnBars MeasureBars(QWidget& window, QLabel& header, QListWidget& list) {
    QListWidgetItem& line = *list.item(0);
    const QString headerText = header.text();
    const QString lineText = line.text();
    header.setText(OnlyBars(headerText, header.fontMetrics()));
    line.setText(OnlyBars(lineText, list.fontMetrics()));
    const QImage image = window.grab().toImage();
    header.setText(headerText);
    line.setText(lineText);

    const QRect headerBand(header.mapTo(&window, QPoint()), header.size());
    const QRect lineRect = list.visualItemRect(&line);
    const QRect lineBand(list.viewport()->mapTo(&window, lineRect.topLeft()), lineRect.size());
    return {BarCentres(image, headerBand), BarCentres(image, lineBand)};
}

}  // namespace support
