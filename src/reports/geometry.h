#pragma once

#include <vector>

#include "reports/page.h"

namespace reports {

/// Cuts a band off the top of `area` and returns it. A report is laid out by cutting its body into bands.
QRectF CutTop(QRectF& area, double height);
QRectF CutBottom(QRectF& area, double height);
QRectF CutLeft(QRectF& area, double width);
QRectF CutRight(QRectF& area, double width);

/// A cell of a grid, or several merged ones.
struct Span {
    int row = 0;
    int column = 0;
    int rows = 1;
    int columns = 1;
};

/// Divides an area of a page into the cells of a ruled table.
class Grid {
public:
    /// Widths and heights are proportions: the grid always fills `area`.
    Grid(Page& page, const QRectF& area, const std::vector<double>& widths,
         const std::vector<double>& heights);
    /// A grid of rows of equal height.
    Grid(Page& page, const QRectF& area, const std::vector<double>& widths, int rows = 1);

    QRectF At(const Span& span) const;
    /// A text without rules.
    void Text(const Span& span, const QString& text, const Style& style) const;
    /// A framed text.
    void Cell(const Span& span, const QString& text, const Style& style) const;
    /// Framed texts side by side; `first` is the first one's place, and the others have its size.
    void Cells(Span first, const QStringList& texts, const Style& style) const;
    /// A framed cell that is struck out, as on a form where nothing may be entered.
    void Void(const Span& span) const;
    /// A heavy frame around the whole grid.
    void Outline() const;

private:
    Page& page_;
    std::vector<double> xs_;
    std::vector<double> ys_;
};

/// `text` in `count` equal boxes, one character in each.
void CharacterBoxes(Page& page, const QRectF& area, const QString& text, int count, const Style& style);

}  // namespace reports
