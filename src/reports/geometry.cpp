/*
 * Turns proportions into edges and spans into rectangles, so that reports need no coordinates of
 * their own. The Cut functions shrink the caller's rectangle and return the piece, so successive
 * calls stack; a Grid computes its edges once, and its cells are then looked up through At.
 */
#include "reports/geometry.h"

#include <QStringList>
#include <numeric>

namespace reports {
namespace {

/// The edges that divide `length` in the given proportions, both ends included.
std::vector<double> Edges(double start, double length, const std::vector<double>& shares) {
    // Shares {1, 3} over a length of 100 put the edges at 0, 25 and 100 from the start. The shares
    // must not add up to zero.
    const double unit = length / std::accumulate(shares.begin(), shares.end(), 0.0);
    std::vector<double> edges{start};
    for (const double share : shares) {
        edges.push_back(edges.back() + share * unit);
    }
    return edges;
}

}  // namespace

// Nothing is clamped: a band higher than `area` leaves it with a negative height.
QRectF CutTop(QRectF& area, double height) {
    const QRectF band(area.left(), area.top(), area.width(), height);
    area.setTop(band.bottom());
    return band;
}

// `area` shrinks first, so its new bottom is the top of the band.
QRectF CutBottom(QRectF& area, double height) {
    area.setBottom(area.bottom() - height);
    return {area.left(), area.bottom(), area.width(), height};
}

QRectF CutLeft(QRectF& area, double width) {
    const QRectF band(area.left(), area.top(), width, area.height());
    area.setLeft(band.right());
    return band;
}

QRectF CutRight(QRectF& area, double width) {
    area.setRight(area.right() - width);
    return {area.right(), area.top(), width, area.height()};
}

Grid::Grid(Page& page, const QRectF& area, const std::vector<double>& widths,
           const std::vector<double>& heights)
    : page_(page),
      xs_(Edges(area.left(), area.width(), widths)),
      ys_(Edges(area.top(), area.height(), heights)) {}

Grid::Grid(Page& page, const QRectF& area, const std::vector<double>& widths, int rows)
    : Grid(page, area, widths, std::vector<double>(rows, 1)) {}

// A span ends at the edge after its last cell, so n columns have n + 1 edges; `at` throws when a
// span leaves the grid.
QRectF Grid::At(const Span& span) const {
    return {QPointF(xs_.at(span.column), ys_.at(span.row)),
            QPointF(xs_.at(span.column + span.columns), ys_.at(span.row + span.rows))};
}

void Grid::Text(const Span& span, const QString& text, const Style& style) const {
    page_.Text(At(span), text, style);
}

void Grid::Cell(const Span& span, const QString& text, const Style& style) const {
    page_.Cell(At(span), text, style);
}

void Grid::Cells(Span first, const QStringList& texts, const Style& style) const {
    for (const QString& text : texts) {
        Cell(first, text, style);
        first.column += first.columns;
    }
}

void Grid::Void(const Span& span) const {
    const QRectF box = At(span);
    page_.Frame(box);
    page_.Rule({box.bottomLeft(), box.topRight()});
}

void Grid::Outline() const {
    page_.Frame({QPointF(xs_.front(), ys_.front()), QPointF(xs_.back(), ys_.back())}, kHeavyRule);
}

void CharacterBoxes(Page& page, const QRectF& area, const QString& text, int count, const Style& style) {
    const Grid grid(page, area, std::vector<double>(count, 1));
    for (int index = 0; index < count; ++index) {
        // Past the end of the text `mid` gives an empty string, so a short text leaves blank
        // boxes; characters beyond `count` are dropped.
        grid.Cell({0, index}, text.mid(index, 1), style.Centred());
    }
}

}  // namespace reports
