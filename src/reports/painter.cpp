#include "reports/painter.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace reports {
namespace {

// Font sizes are whole numbers of painter units, so the painter works in small fractions of a millimetre.
// That makes the layout the same on screen, on paper and in a PDF file.
constexpr double kUnitsPerMm = 40;
constexpr double kMmPerInch = 25.4;
constexpr double kUnitsPerPoint = kUnitsPerMm * kMmPerInch / 72;

constexpr double kSidePaddingMm = 0.6;
constexpr double kEdgePaddingMm = 0.15;
constexpr double kLineSpacing = 1.15;
/// The width of the outline that makes a text bold, as a part of its size.
constexpr double kBoldStroke = 0.035;
constexpr double kShrinkStep = 0.95;
/// No text that its box can hold at this size prints smaller, on paper: one that would need less breaks
/// into more lines. What a box cannot hold even so shrinks on, so that it runs into nothing beside it;
/// the tests report it as a box that wants more room.
constexpr double kSmallestPoints = 7;
constexpr double kLastResortPoints = 2;
constexpr double kReducedScale = 0.95;

QRectF InUnits(const QRectF& mm) {
    return {mm.topLeft() * kUnitsPerMm, mm.size() * kUnitsPerMm};
}

QColor ColourOf(Ink ink, const Document& document) {
    if (document.blackAndWhite || ink == Ink::Black) {
        return Qt::black;
    }
    return ink == Ink::Red ? QColor(200, 0, 0) : QColor(0, 50, 160);
}

QFont PaperFont(double points) {
    static const QStringList kFamilies{"標楷體", "AR PL UKai TW", "Noto Serif CJK TC"};
    QFont font(kFamilies);
    font.setPixelSize(qRound(points * kUnitsPerPoint));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

/// Where a line may break: as the style asks, or between any two words. Never within a word, so that no
/// figure is split across lines, where it could be misread.
enum class Breaking { AsStyled, AtWords };

/// Breaks the layout's text into lines at the given size and returns the room that they take.
QSizeF SetLines(QTextLayout& layout, const Style& style, double points, double width, Breaking breaking) {
    QTextOption option(style.alignment & Qt::AlignHorizontal_Mask);
    option.setUseDesignMetrics(true);
    option.setWrapMode(style.keepsLines && breaking == Breaking::AsStyled ? QTextOption::NoWrap
                                                                          : QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.setFont(PaperFont(points));

    const double pitch = layout.font().pixelSize() * kLineSpacing;
    QSizeF taken(0, 0);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition({0, taken.height() + (pitch - line.height()) / 2});
        taken = {std::max(taken.width(), line.naturalTextWidth()), taken.height() + pitch};
    }
    layout.endLayout();
    return taken;
}

/// Kai fonts have no bold face, and Qt imitates none at the sizes that the painter works in.
void Embolden(QPainter& painter, const QTextLayout& layout, const QPointF& origin) {
    QPen pen(painter.pen().color(), layout.font().pixelSize() * kBoldStroke);
    pen.setJoinStyle(Qt::RoundJoin);
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype index = 0; index < glyphs.size(); ++index) {
            const QPainterPath outline = run.rawFont().pathForGlyph(glyphs[index]);
            painter.strokePath(outline.translated(origin + positions[index]), pen);
        }
    }
}

QRectF TextBox(const Page::TextItem& item) {
    return InUnits(item.box.adjusted(kSidePaddingMm, kEdgePaddingMm, -kSidePaddingMm, -kEdgePaddingMm));
}

struct Fitting {
    QSizeF taken;
    double points = 0;
    bool fits = false;
};

/// Sets the item's text at the largest size at which it fits its box, but not below the smallest size
/// that a person reads while it fits at that size; there even a text that keeps its lines breaks
/// between words.
Fitting Fit(QTextLayout& layout, const Page::TextItem& item, const QRectF& box, double smallest) {
    layout.setText(QString(item.text).replace('\n', QChar::LineSeparator));
    const auto within = [&box](const QSizeF& taken) {
        return taken.width() <= box.width() && taken.height() <= box.height();
    };
    double points = std::max(item.style.points, smallest);
    QSizeF taken = SetLines(layout, item.style, points, box.width(), Breaking::AsStyled);
    while (!within(taken) && points > smallest) {
        points = std::max(points * kShrinkStep, smallest);
        taken = SetLines(layout, item.style, points, box.width(), Breaking::AsStyled);
    }
    if (!within(taken) && item.style.keepsLines) {
        taken = SetLines(layout, item.style, points, box.width(), Breaking::AtWords);
    }
    while (!within(taken) && points > kLastResortPoints) {
        points *= kShrinkStep;
        taken = SetLines(layout, item.style, points, box.width(), Breaking::AtWords);
    }
    return {taken, points, within(taken)};
}

/// How much smaller than laid out the document prints.
double PrintScale(const Document& document) {
    return document.reduced ? kReducedScale : 1;
}

/// The smallest size, as laid out, at which the document's text may be set.
double SmallestPoints(const Document& document) {
    return kSmallestPoints / PrintScale(document);
}

void PaintText(QPainter& painter, const Page::TextItem& item, double smallest, widgets::DrawnText* drawn) {
    const QRectF box = TextBox(item);
    QTextLayout layout;
    layout.setCacheEnabled(true);
    const QSizeF taken = Fit(layout, item, box, smallest).taken;

    double top = box.center().y() - taken.height() / 2;
    if (item.style.alignment.testFlag(Qt::AlignTop)) {
        top = box.top();
    } else if (item.style.alignment.testFlag(Qt::AlignBottom)) {
        top = box.bottom() - taken.height();
    }
    const QPointF origin(box.left(), top);
    layout.draw(&painter, origin);
    if (drawn) {
        drawn->Add(layout.font(), layout.text());
    }
    if (item.style.bold) {
        Embolden(painter, layout, origin);
    }
}

}  // namespace

TextSetting SettingOf(const Document& document, const Page::TextItem& item) {
    QTextLayout layout;
    const Fitting fitting = Fit(layout, item, TextBox(item), SmallestPoints(document));
    return {
        .points = fitting.points * PrintScale(document), .lines = layout.lineCount(), .fits = fitting.fits};
}

void PaintPage(QPainter& painter, const QRectF& target, const Document& document, int index,
               widgets::DrawnText* drawn) {
    const Page page = document.PageAt(index);
    const QRectF paper = InUnits(document.Paper());
    const double scale = target.width() / paper.width() * PrintScale(document);

    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.translate(target.center());
    painter.scale(scale, scale);
    painter.translate(-paper.center());
    for (const Page::RuleItem& rule : page.Rules()) {
        painter.setPen(QPen(ColourOf(rule.ink, document), rule.width * kUnitsPerMm));
        painter.drawLine(rule.line.p1() * kUnitsPerMm, rule.line.p2() * kUnitsPerMm);
    }
    for (const QRectF& bar : page.Bars()) {
        painter.fillRect(InUnits(bar), Qt::black);
    }
    for (const Page::TextItem& text : page.Texts()) {
        painter.setPen(ColourOf(text.style.ink, document));
        PaintText(painter, text, SmallestPoints(document), drawn);
    }
    painter.restore();
}

QImage PageImage(const Document& document, int index, int dotsPerInch) {
    QImage image((document.Paper().size() * dotsPerInch / kMmPerInch).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(painter, image.rect(), document, index);
    painter.end();
    return image;
}

}  // namespace reports
