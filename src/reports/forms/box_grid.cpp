#include "reports/forms/box_grid.h"

#include <algorithm>

#include "common/amounts.h"

namespace reports {
namespace {

// Widths of a box's number and of its line number, in millimetres for each of their characters and each
// point of their type sizes, and the padding of both. A line number has room for the size at which the
// reduced layout keeps it readable.
constexpr double kCodeDigitWidthPerPoint = 0.2;
constexpr double kLineCharacterWidthPerPoint = 0.185;
constexpr double kCodePaddingMm = 1.4;
/// Boxes of the tax computation have three digits, the others two at most; a column of boxes keeps
/// one width for all its numbers, so that their rules line up.
constexpr int kLongCodesFrom = 100;
/// A box's line number is printed smaller than its amount, but no smaller than a person can read.
constexpr double kSmallestReadablePoints = 7;

}  // namespace

double CaptionPoints(rules::FormKind form) {
    return form == rules::FormKind::Form404 ? 10 : 8;
}

BoxGrid::BoxGrid(Page& page, const DeclarationSheet& sheet, const QRectF& area,
                 const std::vector<double>& widths, int rows)
    : BoxGrid(page, sheet, area, widths, std::vector<double>(rows, 1)) {}

BoxGrid::BoxGrid(Page& page, const DeclarationSheet& sheet, const QRectF& area,
                 const std::vector<double>& widths, const std::vector<double>& heights)
    : Grid(page, area, widths, heights), page_(page), sheet_(sheet), style_{CaptionPoints(sheet.form)} {
    Outline();
}

void BoxGrid::Head(const Span& span, const QString& text) const {
    Cell(span, text, style_.Centred());
}

void BoxGrid::Heads(const Span& first, const QStringList& texts) const {
    Cells(first, texts, style_.Centred());
}

void BoxGrid::Caption(const Span& span, const QString& text) const {
    Cell(span, text, style_);
}

void BoxGrid::CaptionOf(const Span& span, int number, const QString& formula) const {
    Caption(span, rules::FindBox(sheet_.form, number)->caption + formula);
}

void BoxGrid::Box(const Span& span, int number, const QString& unit) const {
    const rules::Box& box = *rules::FindBox(sheet_.form, number);
    const int64_t value = sheet_.columns[number];
    QString amount =
        sheet_.purpose == SheetPurpose::AuditFindings ? QString::number(value) : common::FormatAmount(value);
    Style style{style_.points + 1};
    if (std::ranges::count(sheet_.wrongBoxes, number) > 0) {
        amount += '*';
        style = style.In(Ink::Red);
    }

    QRectF cell = At(span);
    page_.Frame(cell);
    const int digits = number >= kLongCodesFrom ? 3 : 2;
    page_.Cell(CutLeft(cell, digits * style_.points * kCodeDigitWidthPerPoint + kCodePaddingMm),
               QString::number(box.PrintedNumber()), style_.Centred());
    if (box.line != 0) {
        // The line number keeps a place of its own, so that the longest amount cannot run into it.
        const Style lineStyle{std::max(kSmallestReadablePoints, style_.points - 2)};
        const QString line = QString("(%1)").arg(box.line);
        const double width = line.size() * lineStyle.points * kLineCharacterWidthPerPoint + kCodePaddingMm;
        page_.Text(CutLeft(cell, width), line, lineStyle);
    }
    page_.Text(cell, amount + unit, style.Right());
}

void BoxGrid::Boxes(Span first, const std::vector<int>& numbers) const {
    for (const int number : numbers) {
        if (number == 0) {
            Void(first);
        } else {
            Box(first, number);
        }
        first.column += first.columns;
    }
}

}  // namespace reports
