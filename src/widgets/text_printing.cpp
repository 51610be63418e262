#include "widgets/text_printing.h"

#include <QFontInfo>
#include <QPainter>

#include "platform/error.h"

namespace widgets {
namespace {

void Require(bool printed) {
    if (!printed) {
        throw platform::Error("無法列印，請檢查印表機設定。");
    }
}

}  // namespace

void PrintLines(QPagedPaintDevice& device, const QStringList& lines, QFont font) {
    QPainter painter;
    Require(painter.begin(&device));
    font.setPointSizeF(QFontInfo(font).pointSizeF());  // a size in screen pixels would print tiny
    painter.setFont(font);
    int widest = 1;
    for (const QString& line : lines) {
        widest = std::max(widest, painter.fontMetrics().horizontalAdvance(line));
    }
    const double scale = std::min(1.0, static_cast<double>(device.width()) / widest);
    painter.scale(scale, scale);

    const double lineHeight = 1.2 * QFontInfo(painter.font()).pixelSize();
    const int linesPerPage = std::max(1, static_cast<int>(device.height() / scale / lineHeight) - 1);
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const qsizetype row = index % linesPerPage;
        if (index > 0 && row == 0) {
            Require(device.newPage());
        }
        painter.drawText(QPointF(0, static_cast<double>(row + 1) * lineHeight), lines[index]);
    }
    Require(painter.end());
}

}  // namespace widgets
