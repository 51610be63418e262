/*
 * Draws the filing-flow chart in design units, on a painter that the caller has already scaled.
 * PaintChart draws the fixed background from the tables below, and PaintArea draws one box that
 * can be clicked, at its place in the same units. The tables hold absolute places and nothing
 * links them, so whoever moves a box must also move the arrows, answers and numbers around it. The
 * drawing helpers set the pen and brush they need but take the font from the painter, so it must
 * be set before they are called.
 */
#include "deskapp/flow_chart.h"

#include <QPainterPath>
#include <array>

#include "widgets/look.h"

namespace deskapp {
namespace {

constexpr QColor kLineColor(0x6B, 0x77, 0x88);
// Font sizes are in design units too: the painter's scale enlarges them together with the boxes.
constexpr int kCaptionPixels = 11;
constexpr int kNotePixels = 9;

// Colours as 0xRRGGBB. QColor ignores the alpha part when built from a QRgb, so leaving it out
// still gives opaque colours.
struct Colors {
    QRgb fill;
    QRgb edge;
};

/// In the order of AreaStyle; a link has no box.
constexpr auto kAreaColors = std::to_array<Colors>({
    {0xDCEBFB, 0x3D7CC0},
    {0xE1F3E4, 0x3F9352},
    {0xFFF0D2, 0xCF8A14},
    {0xFBE0DE, 0xC6483F},
    {0xF4F1FA, 0x8672B5},
    {0xEEF0F3, 0x8791A0},
});

// A text and its place in design units. Where DrawLines draws it, a line break in the text starts
// a new line.
struct Note {
    QRectF rect;
    const char* text;
};

constexpr auto kStepNumbers = std::to_array<Note>({
    {{35, 84, 40, 15}, "步驟1"},
    {{128, 84, 40, 15}, "步驟2"},
    {{220, 80, 40, 15}, "步驟3"},
    {{442, 94, 40, 15}, "步驟4"},
    {{722, 79, 40, 15}, "步驟7"},
    {{716, 160, 40, 15}, "步驟8"},
    {{561, 213, 40, 15}, "步驟9"},
    {{634, 226, 70, 15}, "步驟9 (選填)"},
    {{415, 214, 44, 15}, "步驟10"},
    {{343, 214, 44, 15}, "步驟11"},
    {{250, 214, 44, 15}, "步驟12"},
    {{146, 214, 44, 15}, "步驟13"},
});

constexpr auto kQuestions = std::to_array<Note>({
    {{220, 96, 96, 36}, "申報固定\n資產退稅？"},
    {{220, 140, 96, 36}, "有零稅率\n銷售額？"},
    {{718, 176, 78, 40}, "採用直接\n扣抵法？"},
    {{146, 230, 86, 36}, "代理人\n整批申報？"},
});

// An answer belongs to an arrow only by its place. The first, at y 100 and 13 high, ends just
// above the arrow that runs from (316, 114) to (338, 114).
constexpr auto kAnswers = std::to_array<Note>({
    {{318, 100, 14, 13}, "是"},
    {{318, 144, 14, 13}, "是"},
    {{330, 187, 14, 13}, "否"},
    {{759, 220, 14, 13}, "是"},
    {{698, 197, 14, 13}, "否"},
    {{129, 233, 14, 13}, "否"},
    {{192, 280, 14, 13}, "是"},
});

constexpr auto kFileSets = std::to_array<Note>({
    {{541, 92, 62, 88}, "BAN.TXT\nBAN.T02\nBAN.T03_U\nBAN.T08_U\nBAN.T09_U"},
    {{495, 217, 56, 62}, "BAN.TET_U\nBAN.T01\nBAN.T07"},
});

/// Each runs from its first point to its arrow head.
const std::vector<QList<QPointF>>& Arrows() {
    // Built at the first call and then shared by later repaints. An arrow needs at least two
    // points, because DrawArrow takes its direction from the last two. Branches share points: the
    // third arrow starts at (207, 138), which is a bend of the second.
    static const std::vector<QList<QPointF>> arrows{
        {{104, 138}, {128, 138}},
        {{197, 138}, {207, 138}, {207, 114}, {220, 114}},
        {{207, 138}, {207, 158}, {220, 158}},
        {{316, 114}, {338, 114}},
        {{316, 158}, {338, 158}},
        {{268, 176}, {268, 186}, {486, 186}, {486, 160}},
        {{410, 114}, {425, 114}, {425, 135}, {442, 135}},
        {{410, 158}, {425, 158}, {425, 135}, {442, 135}},
        {{529, 135}, {541, 135}},
        {{603, 114}, {616, 114}},
        {{660, 131}, {660, 139}},
        {{704, 158}, {711, 158}, {711, 114}, {722, 114}},
        {{757, 132}, {757, 176}},
        {{757, 216}, {757, 239}},
        {{718, 196}, {604, 196}, {604, 229}},
        {{722, 260}, {704, 260}},
        {{634, 254}, {615, 254}},
        {{561, 248}, {551, 248}},
        {{495, 248}, {485, 248}},
        {{415, 248}, {400, 248}},
        {{343, 248}, {330, 248}},
        {{250, 248}, {232, 248}},
        {{146, 248}, {124, 248}},
        {{189, 266}, {189, 310}, {124, 310}},
        {{44, 248}, {28, 248}, {28, 374}, {54, 374}},
        {{94, 328}, {94, 352}},
        {{94, 396}, {94, 416}},
    };
    return arrows;
}

QFont ChartFont(int pixels, bool bold = false) {
    QFont font = widgets::ScreenFont();
    // DrawLines reads this value back, and pixelSize() gives -1 for a font sized in points, so
    // chart text has to use a pixel size.
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);  // so that the text scales with the chart
    return font;
}

/// Centres the lines, set closer than the font would.
void DrawLines(QPainter& painter, const QRectF& rect, const QString& text, const QColor& color) {
    const QStringList lines = text.split('\n');
    // With 11 pixels the pitch is 14.3. Two lines then take 28.6, and in a box 36 high the first
    // begins 3.7 below the top edge.
    const double pitch = painter.font().pixelSize() * 1.3;
    double top = rect.center().y() - pitch * static_cast<double>(lines.size()) / 2;
    painter.setPen(color);
    for (const QString& line : lines) {
        // Without TextDontClip, a line wider or taller than its strip would be cut off at the
        // strip's edge.
        painter.drawText(QRectF(rect.left(), top, rect.width(), pitch), Qt::AlignCenter | Qt::TextDontClip,
                         line);
        top += pitch;
    }
}

void DrawArrow(QPainter& painter, const QPolygonF& line) {
    constexpr double kHeadLength = 5;
    constexpr double kHeadAngle = 28;
    painter.setPen(QPen(kLineColor, 1.1));
    painter.setBrush(kLineColor);
    painter.drawPolyline(line);
    const QPointF tip = line.last();
    // The angle from the tip back to the point before it, in degrees. The corners of the head lie
    // 5 units from the tip, 28 degrees to either side of that direction. For the arrow from (104,
    // 138) to (128, 138) the angle is 180, and the corners fall at about x 123.6, 2.3 above and
    // below the line.
    const double back = QLineF(tip, line[line.size() - 2]).angle();
    const auto corner = [&](double turn) { return tip + QLineF::fromPolar(kHeadLength, back + turn).p2(); };
    painter.drawPolygon(QPolygonF({tip, corner(kHeadAngle), corner(-kHeadAngle)}));
}

void DrawQuestion(QPainter& painter, const Note& question) {
    constexpr double kPoint = 12;
    const QRectF& box = question.rect;
    painter.setPen(kLineColor);
    painter.setBrush(QColor(0xFF, 0xFD, 0xF0));
    // A hexagon with its points at the middle of the left and right sides. For a box from x 220 to
    // 316, the top and bottom edges run from 232 to 304.
    painter.drawPolygon(QPolygonF({{box.left(), box.center().y()},
                                   box.topLeft() + QPointF(kPoint, 0),
                                   box.topRight() - QPointF(kPoint, 0),
                                   {box.right(), box.center().y()},
                                   box.bottomRight() - QPointF(kPoint, 0),
                                   box.bottomLeft() + QPointF(kPoint, 0)}));
    DrawLines(painter, box, question.text, Qt::black);
}

void DrawFileSet(QPainter& painter, const Note& files) {
    constexpr double kLid = 10;
    const QRectF& box = files.rect;
    painter.setPen(kLineColor);
    painter.setBrush(QColor(0xF7, 0xF8, 0xFA));
    // A radius of half the width across and 5 down bends the whole top and bottom edges into half
    // ellipses. The ellipse drawn next, 10 high, fits the upper curve and makes the lid of a drum.
    painter.drawRoundedRect(box, box.width() / 2, kLid / 2);
    painter.drawEllipse(QRectF(box.topLeft(), QSizeF(box.width(), kLid)));
    // The text is centred in the part below the lid. Five lines of 9 pixels take 58.5 units, and
    // the box of 88 leaves 78 for them.
    DrawLines(painter, box.adjusted(0, kLid, 0, 0), files.text, widgets::kHintGrey);
}

/// A sheet of paper with a folded corner.
QPainterPath SheetShape(const QRectF& box) {
    constexpr double kFold = 8;
    QPainterPath path;
    path.addPolygon(QPolygonF({box.topLeft(), box.topRight() - QPointF(kFold, 0),
                               box.topRight() + QPointF(0, kFold), box.bottomRight(), box.bottomLeft()}));
    // addPolygon leaves the outline open, so without this the left edge would have no line.
    path.closeSubpath();
    return path;
}

}  // namespace

void PaintChart(QPainter& painter) {
    // The arrows come first, so that shapes drawn later cover the line ends that touch them.
    for (const QList<QPointF>& arrow : Arrows()) {
        DrawArrow(painter, arrow);
    }
    painter.setFont(ChartFont(16, true));
    painter.setPen(widgets::kNavy);
    painter.drawText(QRectF(35, 4, 280, 28), Qt::AlignVCenter, "營業稅申報流程導引");
    painter.setFont(ChartFont(kNotePixels + 1, true));
    for (const Note& step : kStepNumbers) {
        painter.drawText(step.rect, Qt::AlignVCenter, step.text);
    }
    painter.setFont(ChartFont(kCaptionPixels));
    for (const Note& question : kQuestions) {
        DrawQuestion(painter, question);
    }
    constexpr QRectF kEnd(54, 416, 81, 28);
    painter.setBrush(widgets::kNavy);
    // Half the height as radius rounds the ends fully. No pen is set here: the outline uses the
    // black one left by the text of the last question, so moving this block changes its look. The
    // top edge, at y 416, is where the last arrow ends.
    painter.drawRoundedRect(kEnd, kEnd.height() / 2, kEnd.height() / 2);
    DrawLines(painter, kEnd, "申報完成", Qt::white);

    painter.setFont(ChartFont(kNotePixels));
    for (const Note& answer : kAnswers) {
        DrawLines(painter, answer.rect, answer.text, widgets::kHintGrey);
    }
    for (const Note& files : kFileSets) {
        DrawFileSet(painter, files);
    }
}

void PaintArea(QPainter& painter, const FlowArea& area, bool highlighted) {
    constexpr double kRadius = 4;
    // An outline lies half outside its path. The inset of 1 leaves room for that half of the
    // highlighted outline, 2 wide, which the edge of the button would otherwise cut off.
    const QRectF box = QRectF(area.rect).adjusted(1, 1, -1, -1);
    // A link has no box to darken, so it shows the highlight by bold text.
    QFont font = ChartFont(kCaptionPixels, highlighted && area.style == AreaStyle::Link);
    font.setUnderline(area.style == AreaStyle::Link);
    painter.setFont(font);
    if (area.style == AreaStyle::Link) {
        DrawLines(painter, box, area.caption, QColor(0x15, 0x5C, 0xB8));
        // Must return before the colours are looked up: Link is the last AreaStyle, with value 6,
        // and the table has rows 0 to 5, so at() would throw. A new style goes before Link, with
        // its row at the same position.
        return;
    }
    const Colors& colors = kAreaColors.at(static_cast<size_t>(area.style));
    painter.setPen(QPen(QColor(colors.edge), highlighted ? 2 : 1));
    painter.setBrush(highlighted ? QColor(colors.fill).darker(108) : QColor(colors.fill));
    if (area.style == AreaStyle::Print) {
        painter.drawPath(SheetShape(box));
    } else {
        painter.drawRoundedRect(box, kRadius, kRadius);
    }
    DrawLines(painter, box, area.caption, Qt::black);
}

}  // namespace deskapp
