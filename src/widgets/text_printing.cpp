#include "widgets/text_printing.h"

#include <QFontInfo>
#include <QPainter>

#include "platform/error.h"

namespace widgets {
namespace {

constexpr double kSmallestPoints = 7;
constexpr double kLineSpacing = 1.2;
constexpr double kPointsPerInch = 72;
/// Starts the rest of a line that is too long for the page, so that it reads as the same line.
constexpr char kContinuation[] = "    ";

void Require(bool printed) {
    if (!printed) {
        throw platform::Error("無法列印，請檢查印表機設定。");
    }
}

double WidestLine(const QFontMetricsF& metrics, const QStringList& lines) {
    double widest = 1;
    for (const QString& line : lines) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return widest;
}

/// Turns a portrait page across when the lines at their own size would not fit its width.
void TurnForWideLines(QPagedPaintDevice& device, const QStringList& lines, const QFont& font) {
    const QPageLayout layout = device.pageLayout();
    if (layout.orientation() == QPageLayout::Landscape) {
        return;
    }
    const double widestPoints =
        WidestLine(QFontMetricsF(font, &device), lines) * kPointsPerInch / device.logicalDpiX();
    if (widestPoints > layout.paintRect(QPageLayout::Point).width()) {
        device.setPageOrientation(QPageLayout::Landscape);
    }
}

/// The length of the longest start of `line` that fits `width`, at least one character.
qsizetype FittingLength(const QFontMetricsF& metrics, const QString& line, double width) {
    qsizetype fits = 1;
    qsizetype tooLong = line.size() + 1;
    while (tooLong - fits > 1) {
        const qsizetype middle = (fits + tooLong) / 2;
        (metrics.horizontalAdvance(line.left(middle)) <= width ? fits : tooLong) = middle;
    }
    if (fits < line.size() && line[fits - 1].isHighSurrogate()) {
        --fits;
    }
    return std::max<qsizetype>(fits, 1);
}

/// Breaks every line that is wider than `width` into pieces that fit, each after the first indented.
QStringList Wrapped(const QFontMetricsF& metrics, const QStringList& lines, double width) {
    QStringList pieces;
    for (QString rest : lines) {
        while (metrics.horizontalAdvance(rest) > width) {
            const qsizetype length = FittingLength(metrics, rest, width);
            pieces << rest.left(length);
            rest = kContinuation + rest.mid(length);
        }
        pieces << rest;
    }
    return pieces;
}

}  // namespace

void PrintLines(QPagedPaintDevice& device, const QStringList& lines, QFont font) {
    font.setPointSizeF(QFontInfo(font).pointSizeF());  // a size in screen pixels would print tiny
    TurnForWideLines(device, lines, font);
    QPainter painter;
    Require(painter.begin(&device));
    painter.setFont(font);
    const QFontMetricsF metrics = painter.fontMetrics();
    const double fitting = device.width() / WidestLine(metrics, lines);
    const double scale = std::max(kSmallestPoints / font.pointSizeF(), std::min(1.0, fitting));
    painter.scale(scale, scale);
    const QStringList printed = Wrapped(metrics, lines, device.width() / scale);

    const double lineHeight = kLineSpacing * QFontInfo(painter.font()).pixelSize();
    const int linesPerPage = std::max(1, static_cast<int>(device.height() / scale / lineHeight) - 1);
    for (qsizetype index = 0; index < printed.size(); ++index) {
        const qsizetype row = index % linesPerPage;
        if (index > 0 && row == 0) {
            Require(device.newPage());
        }
        painter.drawText(QPointF(0, static_cast<double>(row + 1) * lineHeight), printed[index]);
    }
    Require(painter.end());
}

}  // namespace widgets
