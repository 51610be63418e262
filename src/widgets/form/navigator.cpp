/*
 * Draws the action buttons of a form and lays them out in one or two rows. Each button observes
 * the kernel, and FollowKernel derives its caption, hint and enabled state from it; a click goes
 * the other way, through BeforeClick to the kernel's Execute. The navigator creates the buttons as
 * its children and takes both its size hints and its layout from ShownRows, so hiding a button
 * changes sizes and positions alike.
 */
#include "widgets/form/navigator.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

#include "widgets/form/kernel.h"
#include "widgets/guard.h"

namespace widgets {
namespace {

using enum TRDXActionType;

constexpr int kGlyphSize = 16;
constexpr int kGlyphScale = 3;
constexpr int kButtonHeight = 32;
// Serves as the width of the query frame's pen and as its distance from the button's edge.
constexpr int kFrameInset = 2;
/// A caption is not drawn smaller than this part of its size.
constexpr double kSmallestCaption = 0.6;

/// Strokes on a square of kGlyphSize.
struct Glyph {
    QColor color;
    std::vector<QPolygonF> strokes;
};

// The table is indexed by the number of the action, so its entries must stand in the order of the
// enumerators. A kind beyond the tenth entry makes at() throw.
Glyph GlyphOf(TRDXActionType kind) {
    const QColor green(0x2E7D32);
    const QColor blue(0x1F5FA8);
    const QColor red(0xC62828);
    const QColor gray(0x546270);
    using P = QList<QPointF>;
    const std::array<Glyph, 10> glyphs{{
        {green, {P{{8, 3}, {8, 13}}, P{{3, 8}, {13, 8}}}},
        {blue, {P{{3, 13}, {3.5, 10}, {11, 2.5}, {13.5, 5}, {6, 12.5}, {3, 13}}}},
        {red, {P{{4, 4}, {12, 12}}, P{{12, 4}, {4, 12}}}},
        {gray, {P{{3.5, 2}, {9, 2}, {12.5, 5.5}, {12.5, 14}, {3.5, 14}, {3.5, 2}}}},
        {blue,
         {P{{10, 10},
            {11.2, 7},
            {10, 4},
            {7, 2.8},
            {4, 4},
            {2.8, 7},
            {4, 10},
            {7, 11.2},
            {10, 10},
            {14, 14}}}},
        {gray, {P{{4, 3}, {4, 13}}, P{{12, 3}, {7, 8}, {12, 13}}}},
        {gray, {P{{10.5, 3}, {5.5, 8}, {10.5, 13}}}},
        {gray, {P{{5.5, 3}, {10.5, 8}, {5.5, 13}}}},
        {gray, {P{{12, 3}, {12, 13}}, P{{4, 3}, {9, 8}, {4, 13}}}},
        {red,
         {P{{8, 2.5}, {3, 2.5}, {3, 13.5}, {8, 13.5}}, P{{7, 8}, {14, 8}}, P{{11, 5}, {14, 8}, {11, 11}}}},
    }};
    return glyphs.at(static_cast<size_t>(kind));
}

QIcon IconOf(TRDXActionType kind) {
    const Glyph glyph = GlyphOf(kind);
    QPixmap picture(kGlyphSize * kGlyphScale, kGlyphSize * kGlyphScale);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on the units are those of the glyph: the 16-unit square fills 48 pixels, and the
    // pen of 1.8 comes out 5.4 pixels wide.
    painter.scale(kGlyphScale, kGlyphScale);
    painter.setPen(QPen(glyph.color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QPolygonF& stroke : glyph.strokes) {
        painter.drawPolyline(stroke);
    }
    // The icon is built from the pixmap in the return statement, before the painter would be
    // destroyed, so painting has to end here.
    painter.end();
    return picture;
}

}  // namespace

// The button keeps a reference to the kernel, which must therefore outlive it. Auto-default is off
// because Enter in a dialog could otherwise press the button while the user is typing.
TRDXBitBtn::TRDXBitBtn(TRDXActionType kind, TRDXKernel& kernel, QWidget* parent)
    : QPushButton(parent), kind_(kind), kernel_(kernel), caption_(InfoOf(kind).caption) {
    setIcon(IconOf(kind));
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
    OnClick(this, [this] { Click(); });
    kernel.Observe(this, [this] { FollowKernel(); });
}

void TRDXBitBtn::SetCaption(const QString& caption) {
    caption_ = caption;
    FollowKernel();
}

void TRDXBitBtn::Click() {
    if (Allows(BeforeClick)) {
        // The click leaves the focus in the field, so the field does not notice that editing is
        // over; the entry has to be finished before a save reads it.
        if (kind_ == cactAppend || kind_ == cactUpdate) {
            kernel_.FinishEditing();
        }
        kernel_.Execute(kind_);
    }
    Raise(AfterClick);
}

void TRDXBitBtn::FollowKernel() {
    // A caption or hint may hold two texts divided by a bar, the second for a cleared screen. With
    // the key F5, "Save|New" shows as "Save[F5]" and, once cleared, as "New[F5]"; a text without a
    // bar serves both.
    const auto half = [this](const QString& text) {
        return kernel_.InClear() ? text.section(u'|', -1) : text.section(u'|', 0, 0);
    };
    const QString key = kernel_.ShortCut(kind_).toString();
    setText(half(caption_) + (key.isEmpty() ? "" : "[" + key + "]"));
    setToolTip(half(InfoOf(kind_).hint));

    const bool atStart = (kind_ == cactFirst || kind_ == cactPrior) && kernel_.Bof();
    const bool atEnd = (kind_ == cactNext || kind_ == cactLast) && kernel_.Eof();
    setEnabled(kernel_.CanExecute(kind_) && !atStart && !atEnd);
    // The query frame can change while text and enabled state stay the same, so a repaint is asked
    // for explicitly.
    update();
}

void TRDXBitBtn::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The missing width is taken from the text alone, as the icon and margins do not shrink. With
    // a hint of 120, a width of 100 and a text of 80, the scale is 60/80 = 0.75; at a width of 60
    // it would be 0.25 and is held at 0.6.
    const int overflow = sizeHint().width() - width();
    const int textWidth = fontMetrics().horizontalAdvance(text());
    if (overflow > 0 && textWidth > 0) {
        const double scale =
            std::max(kSmallestCaption, static_cast<double>(textWidth - overflow) / textWidth);
        QFont font = painter.font();
        // Qt reports a point size of -1 for a font set in pixels, which is then scaled by its
        // pixel size.
        if (font.pointSizeF() > 0) {
            font.setPointSizeF(font.pointSizeF() * scale);
        } else {
            font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * scale)));
        }
        painter.setFont(font);
    }
    painter.drawControl(QStyle::CE_PushButton, option);
    // The frame says that rows are being left out.
    if (kind_ == cactQuery &&
        (kernel_.InQuery() || (kernel_.Active() && !kernel_.Rows().Filter().IsEmpty()))) {
        painter.setPen(QPen(Qt::blue, kFrameInset));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(kFrameInset, kFrameInset, -kFrameInset, -kFrameInset));
    }
}

TRDXNavigator::TRDXNavigator(TRDXKernel& kernel, QWidget* parent, bool twoRows)
    : QWidget(parent), twoRows_(twoRows) {
    for (const TRDXActionType kind : AllActions()) {
        buttons_[kind] = new TRDXBitBtn(kind, kernel, this);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TRDXNavigator::SetVisibleBtns(const ActionSet& kinds) {
    for (const auto& [kind, button] : buttons_) {
        button->setVisible(kinds.contains(kind));
    }
    updateGeometry();
    // Showing or hiding buttons need not resize the navigator, so no resizeEvent can be relied on
    // to place them.
    LayOut();
}

std::vector<std::vector<TRDXBitBtn*>> TRDXNavigator::ShownRows() const {
    std::vector<std::vector<TRDXBitBtn*>> rows(twoRows_ ? 2 : 1);
    for (const auto& [kind, button] : buttons_) {
        // isHidden tells what was asked for, whereas isVisible would be false for every button
        // until the window is shown. The split relies on the moves and quit coming from cactFirst
        // onwards in the enumeration.
        if (!button->isHidden()) {
            rows.at(twoRows_ && kind >= cactFirst ? 1 : 0).push_back(button);
        }
    }
    return rows;
}

QSize TRDXNavigator::SizeFor(bool preferred) const {
    int width = 0;
    int height = kButtonHeight;
    for (const std::vector<TRDXBitBtn*>& row : ShownRows()) {
        int widest = 0;
        int sum = 0;
        for (const TRDXBitBtn* button : row) {
            const QSize size = preferred ? button->sizeHint() : button->minimumSizeHint();
            widest = std::max(widest, size.width());
            sum += size.width();
            height = std::max(height, size.height());
        }
        // For widths of 40, 60 and 50 the preferred width is 3 * 60 = 180, as the shares are
        // equal; the minimum is the plain sum of the minimum widths.
        width = std::max(width, preferred ? widest * static_cast<int>(row.size()) : sum);
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(),
            (height * (twoRows_ ? 2 : 1)) + margins.top() + margins.bottom()};
}

QSize TRDXNavigator::sizeHint() const {
    return SizeFor(true);
}

QSize TRDXNavigator::minimumSizeHint() const {
    return SizeFor(false);
}

void TRDXNavigator::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

void TRDXNavigator::LayOut() {
    const QRect area = contentsRect();
    // An odd height gives its extra pixel to the second row: 65 becomes 32 and 33. A row without
    // shown buttons keeps its space.
    const int firstRowHeight = twoRows_ ? area.height() / 2 : area.height();
    int top = area.top();
    int height = firstRowHeight;
    for (const std::vector<TRDXBitBtn*>& row : ShownRows()) {
        if (!row.empty()) {
            const int width = area.width() / static_cast<int>(row.size());
            int left = area.left();
            for (TRDXBitBtn* button : row) {
                button->setGeometry(left, top, width, height);
                // setGeometry respects a button's size limits, so the next one starts after the
                // width really given, not the width asked for.
                left += button->width();
            }
        }
        top += height;
        height = area.height() - firstRowHeight;
    }
}

}  // namespace widgets
