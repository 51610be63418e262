#pragma once

#include "reports/forms/declaration_sheet.h"
#include "reports/geometry.h"

namespace reports {

/// A section of a paper declaration form: a grid whose cells are captions and numbered boxes.
class BoxGrid : public Grid {
public:
    BoxGrid(Page& page, const DeclarationSheet& sheet, const QRectF& area, const std::vector<double>& widths,
            int rows);
    BoxGrid(Page& page, const DeclarationSheet& sheet, const QRectF& area, const std::vector<double>& widths,
            const std::vector<double>& heights);

    /// A centred caption, or several side by side.
    void Head(const Span& span, const QString& text) const;
    void Heads(const Span& first, const QStringList& texts) const;
    /// A left-aligned caption.
    void Caption(const Span& span, const QString& text) const;
    /// The caption that this form gives the box, followed by `formula`.
    void CaptionOf(const Span& span, int number, const QString& formula = {}) const;
    /// The box with its number and amount.
    void Box(const Span& span, int number, const QString& unit = {}) const;
    /// Boxes side by side; 0 strikes a cell out.
    void Boxes(Span first, const std::vector<int>& numbers) const;

private:
    Page& page_;
    const DeclarationSheet& sheet_;
    Style style_;
};

/// The size of the captions on a form.
double CaptionPoints(rules::FormKind form);

}  // namespace reports
