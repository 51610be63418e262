#pragma once

#include <QLineF>
#include <QRectF>
#include <QString>
#include <vector>

namespace reports {

enum class Ink { Black, Red, Blue };

/// How a text is set in its box. The size is an upper limit: a text that is too long wraps and then
/// shrinks, but not below 7 points; there it breaks wherever it must, and a layout must give the longest
/// text that a box can hold the room to fit. Styles chain: `Style{9}.Right().Bold()`.
struct Style {
    double points = 10;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Ink ink = Ink::Black;
    bool bold = false;
    /// Shrinks a line that is too long rather than wrapping it, for a caption that must not be broken.
    bool keepsLines = false;

    [[nodiscard]] Style Left() const { return Aligned(Qt::AlignLeft); }
    [[nodiscard]] Style Centred() const { return Aligned(Qt::AlignHCenter); }
    [[nodiscard]] Style Right() const { return Aligned(Qt::AlignRight); }
    [[nodiscard]] Style Top() const { return Aligned(Qt::AlignTop); }
    [[nodiscard]] Style Bottom() const { return Aligned(Qt::AlignBottom); }
    [[nodiscard]] Style Bold() const { return {points, alignment, ink, true, keepsLines}; }
    [[nodiscard]] Style In(Ink colour) const { return {points, alignment, colour, bold, keepsLines}; }
    [[nodiscard]] Style OneLine() const { return {points, alignment, ink, bold, true}; }
    /// Replaces the horizontal or the vertical alignment, whichever `flag` is.
    [[nodiscard]] Style Aligned(Qt::AlignmentFlag flag) const;
};

/// Widths of rules, in millimetres.
inline constexpr double kThinRule = 0.15;
inline constexpr double kHeavyRule = 0.5;

/// What one sheet of paper shows. All measures are millimetres from its top left corner.
class Page {
public:
    struct TextItem {
        QRectF box;
        QString text;
        Style style;
    };
    struct RuleItem {
        QLineF line;
        double width = kThinRule;
        Ink ink = Ink::Black;
    };

    /// A text in a box; "\n" starts a new line.
    void Text(const QRectF& box, const QString& text, const Style& style = {});
    void Rule(const QLineF& line, double width = kThinRule, Ink ink = Ink::Black);
    void Frame(const QRectF& box, double width = kThinRule, Ink ink = Ink::Black);
    /// A text with a thin frame around its box.
    void Cell(const QRectF& box, const QString& text, const Style& style = {});
    /// A solid black rectangle.
    void Bar(const QRectF& box) { bars_.push_back(box); }

    const std::vector<TextItem>& Texts() const { return texts_; }
    const std::vector<RuleItem>& Rules() const { return rules_; }
    const std::vector<QRectF>& Bars() const { return bars_; }

private:
    std::vector<TextItem> texts_;
    std::vector<RuleItem> rules_;
    std::vector<QRectF> bars_;
};

/// `text` with one character on each line, for the captions of tall narrow cells.
QString Stacked(const QString& text);

}  // namespace reports
