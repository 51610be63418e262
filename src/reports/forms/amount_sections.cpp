/*
 * Lays out the numbered boxes of the declaration forms as grids stacked from top to bottom.
 * `SectionsOf` lists a form's sections with their row counts, and `DrawAmountSections` gives each
 * a strip of the area in proportion. `DrawTaxComputation` fills a separate grid from the form's
 * own list of boxes. The functions here place box numbers only; `BoxGrid` looks up the caption and
 * amount for each, so a number must exist on the form being drawn.
 */
#include "reports/forms/amount_sections.h"

#include <algorithm>
#include <numeric>

#include "reports/forms/box_grid.h"

namespace reports {
namespace {

using rules::FormKind;

constexpr char kDollars[] = " 元";
/// The box of the refund, whose caption holds the rule that chooses it.
constexpr int kRefundBox = 114;
/// The height of a row that holds two lines of the smallest print, also in the reduced layout.
constexpr double kTwoLinesMm = 6.6;

bool Is403(const DeclarationSheet& sheet) {
    return sheet.form == FormKind::Form403;
}

/// A row of a caption and two boxes, which are named by the first.
struct BoxPair {
    int amount;
    // 0 where there is no tax box, as beside 62; `BoxGrid::Boxes` then strikes the cell out.
    int tax;
};

void DrawSales(Page& page, const DeclarationSheet& sheet, const QRectF& area, int rows) {
    // These widths add up to 152, and to 186 with the exempt column of form 403, the same total as
    // in the other sections.
    std::vector<double> widths{6, 41.5, 34, 30, 40.5};
    if (Is403(sheet)) {
        widths.push_back(34);
    }
    const BoxGrid grid(page, sheet, area, widths, rows);
    grid.Head({0, 0, rows}, Stacked(Is403(sheet) ? "一般稅額銷項" : "銷項"));
    grid.Head({0, 1, 2}, "項　目");
    grid.Head({0, 2, 1, 2}, "應　稅");
    grid.Heads({1, 2}, {"銷售額", "稅額"});
    grid.Head({0, 4, 2}, "零稅率銷售額");
    if (Is403(sheet)) {
        grid.Head({0, 5, 2}, "免稅銷售額");
    }
    // The boxes of a row are numbered on from its first: sales, tax, zero rate, exempt.
    int row = 2;
    // Row 5, for instance, holds boxes 5, 6 and 7, and 8 on form 403. Six such rows and two of
    // headings make the 8 rows that `SectionsOf` reserves.
    for (const int first : {1, 5, 9, 13, 17, 21}) {
        grid.CaptionOf({row, 1}, first);
        grid.Boxes({row, 2}, {first, first + 1});
        // Boxes 3 and 11 carry a printed note in place of an amount.
        if (first == 1) {
            grid.Caption({row, 4}, "3 (非經海關出口應附證明文件者)");
        } else if (first == 9) {
            grid.Caption({row, 4}, "11 (經海關出口免附證明文件者)");
        } else {
            grid.Box({row, 4}, first + 2);
        }
        if (Is403(sheet)) {
            grid.Box({row, 5}, first + 3);
        }
        ++row;
    }
}

/// A section of rows with a caption, an amount and its tax.
void DrawPairs(const BoxGrid& grid, const QString& side, const QStringList& heads,
               const std::vector<BoxPair>& pairs) {
    // The side heading runs beside the column headings and all pairs, so a section needs one row
    // more than it has pairs.
    grid.Head({0, 0, static_cast<int>(pairs.size()) + 1}, Stacked(side));
    grid.Heads({0, 1}, heads);
    int row = 1;
    for (const BoxPair& pair : pairs) {
        grid.CaptionOf({row, 1}, pair.amount);
        grid.Boxes({row++, 2}, {pair.amount, pair.tax});
    }
}

// Shared by three sections, so that their columns line up when they are stacked.
const std::vector<double> kPairWidths{6, 96, 44, 40};

void DrawSpecialTax(Page& page, const DeclarationSheet& sheet, const QRectF& area, int rows) {
    std::vector<BoxPair> pairs{{52, 53}, {54, 55}, {84, 85}, {56, 57}, {58, 59},
                               {60, 61}, {62, 0},  {63, 64}, {65, 66}};
    // `CaptionOf` and `Box` dereference what `FindBox` returns, so pairs that this form lacks must
    // go first. What remains has to fit the rows in `SectionsOf`: 10 rows take the headings and
    // all nine pairs, 9 rows one pair fewer.
    std::erase_if(pairs,
                  [&](const BoxPair& pair) { return rules::FindBox(sheet.form, pair.amount) == nullptr; });
    DrawPairs({page, sheet, area, kPairWidths, rows}, "特種稅額銷項", {"項目及稅率", "銷售額", "稅額"},
              pairs);
}

void DrawForeignServices404(Page& page, const DeclarationSheet& sheet, const QRectF& area, int rows) {
    // The last pair skips 75, which is drawn on form 403 only.
    DrawPairs({page, sheet, area, kPairWidths, rows}, "購買國外勞務",
              {"購買國外勞務項目及稅率", "給付金額", "稅額"}, {{67, 68}, {69, 70}, {71, 72}, {74, 76}});
}

void DrawTaxPayable404(Page& page, const DeclarationSheet& sheet, const QRectF& area, int rows) {
    const BoxGrid grid(page, sheet, area, kPairWidths, rows);
    grid.CaptionOf({0, 0, 1, 2}, 111);
    grid.Box({0, 2, 1, 2}, 111, kDollars);
}

void DrawSalesTotal(Page& page, const DeclarationSheet& sheet, const QRectF& area, int rows) {
    const BoxGrid grid(page, sheet, area, {52, 50, 20, 24, 40}, rows);
    grid.CaptionOf({0, 0, rows}, 25, Is403(sheet) ? " (1)+(3)+(4)+(5)" : " (1)+(3)");
    grid.Box({0, 1, rows}, 25, kDollars);
    grid.Head({0, 2, rows}, "內含銷售");
    int row = 0;
    // One row for each number: form 403 needs two rows and form 401 one, as `SectionsOf` gives
    // them. The total to the left spans them all.
    for (const int number : Is403(sheet) ? std::vector{26, 27} : std::vector{27}) {
        grid.CaptionOf({row, 3}, number);
        grid.Box({row++, 4}, number, kDollars);
    }
}

void DrawPurchases(Page& page, const DeclarationSheet& sheet, const QRectF& area, int rows) {
    constexpr int kAllPurchases = 48;
    const BoxGrid grid(page, sheet, area, {6, 80, 24, 40, 36}, rows);
    grid.Head({0, 0, rows}, Stacked("進項"));
    grid.Head({0, 1, 2, 2}, "項　目");
    grid.Head({0, 3, 1, 2}, Is403(sheet) ? "應比例計算得扣抵進項稅額" : "得扣抵進項稅額");
    grid.Heads({1, 3}, {"金額", "稅額"});
    int row = 2;
    // Each number starts two rows: 28 puts boxes 28 and 29 beside purchases, 30 and 31 beside
    // fixed assets. The order is that of the printed rows, so 78 stands between 36 and 40. Seven
    // such pairs and two heading rows make 16.
    for (const int first : {28, 32, 36, 78, 40, 44, kAllPurchases}) {
        grid.CaptionOf({row, 1, 2}, first);
        grid.Head({row, 2}, "進貨及費用");
        grid.Head({row + 1, 2}, "固定資產");
        // The totals have no tax: 48 and 49 are both amounts, one below the other, each across
        // both columns.
        if (first == kAllPurchases) {
            grid.Box({row, 3, 1, 2}, first, kDollars);
            grid.Box({row + 1, 3, 1, 2}, first + 1, kDollars);
        } else {
            grid.Boxes({row, 3}, {first, first + 1});
            grid.Boxes({row + 1, 3}, {first + 2, first + 3});
        }
        row += 2;
    }
}

void DrawImports401(Page& page, const DeclarationSheet& sheet, const QRectF& area, int rows) {
    const BoxGrid grid(page, sheet, area, {36, 57, 36, 57}, rows);
    grid.CaptionOf({0, 0}, 73);
    grid.Box({0, 1}, 73, kDollars);
    grid.CaptionOf({0, 2}, 74);
    grid.Box({0, 3}, 74, kDollars);
}

void DrawRatioAndImports403(Page& page, const DeclarationSheet& sheet, const QRectF& area, int rows) {
    const BoxGrid grid(page, sheet, area, {62, 42, 42, 40}, rows);
    grid.CaptionOf({0, 0}, 50, " ((4)+(5)-(8))/((7)-(8))");
    grid.Box({0, 1}, 50, " ％");
    grid.CaptionOf({1, 0}, 51, " ((9)+(10))x(1-(11))");
    grid.Box({1, 1}, 51, kDollars);
    // Takes the right half of the upper two rows, beside boxes 50 and 51; the lower two rows
    // belong to foreign services.
    grid.CaptionOf({0, 2, 2}, 73);
    grid.Box({0, 3, 2}, 73, kDollars);
    grid.Caption({2, 0, 2}, "購買國外勞務之稅額計算");
    grid.Heads({2, 1}, {"給付額", "(14)=(13)x稅率", "應納稅額"});
    grid.Boxes({3, 1}, {74, 75, 76});
}

struct Section {
    void (*draw)(Page&, const DeclarationSheet&, const QRectF&, int rows);
    // Sets both the section's share of the height and the number of rows in its grid, so it must
    // change together with the rows that `draw` fills.
    int rows;
};

std::vector<Section> SectionsOf(FormKind form) {
    if (form == FormKind::Form401) {
        return {{DrawSales, 8}, {DrawSalesTotal, 1}, {DrawPurchases, 16}, {DrawImports401, 1}};
    }
    if (form == FormKind::Form403) {
        return {{DrawSales, 8},
                {DrawSpecialTax, 9},
                {DrawSalesTotal, 2},
                {DrawPurchases, 16},
                {DrawRatioAndImports403, 4}};
    }
    // Any form other than 401 and 403 gets the layout of 404.
    return {{DrawSpecialTax, 10}, {DrawForeignServices404, 5}, {DrawTaxPayable404, 1}};
}

/// Where a line of the tax computation takes its amount from, as the form prints it after the caption.
QString SourceOf(const DeclarationSheet& sheet, int number) {
    switch (number) {
        case 101:
            return " (2)";
        case 103:
            return " (18)";
        case 104:
            return " (6)";
        case 107:
            // The figures in brackets are line numbers as `BoxGrid::Box` prints them, not box
            // numbers, and they differ between the forms.
            return Is403(sheet) ? " (12)" : " (9)+(10)";
        case 113:
            return " (3)x5%+(10)";
        case 114:
            return "\n(如12>13則為13，13>12則為12)";  // on a line of its own
        default:
            return {};
    }
}

}  // namespace

void DrawAmountSections(Page& page, const DeclarationSheet& sheet, QRectF area) {
    const std::vector<Section> sections = SectionsOf(sheet.form);
    const int rows = std::accumulate(sections.begin(), sections.end(), 0,
                                     [](int sum, const Section& section) { return sum + section.rows; });
    // All rows get the same height across sections. Form 401 has 8 + 1 + 16 + 1 = 26 rows, so an
    // area 130 mm high gives 5 mm each.
    const double rowHeight = area.height() / rows;
    for (const Section& section : sections) {
        // `CutTop` takes the strip off `area`, which leaves the rest for the next section; hence
        // `area` is passed by value.
        section.draw(page, sheet, CutTop(area, rowHeight * section.rows), section.rows);
    }
}

void DrawTaxComputation(Page& page, const DeclarationSheet& sheet, const QRectF& area) {
    std::vector<int> numbers;
    for (const rules::Box& box : rules::BoxesOf(sheet.form)) {
        if (box.number >= rules::kFirstSettlementBox && box.number <= rules::kLastSettlementBox) {
            numbers.push_back(box.number);
        }
    }
    // One more than the boxes, for the row of headings.
    const int lines = static_cast<int>(numbers.size()) + 1;
    // Line 14 has the longest caption. It takes two lines, so that the amounts have the width that the
    // widest of them needs at a readable size: a sign and ten digits, and twelve in box 82.
    const int twoLineRow = static_cast<int>(std::ranges::find(numbers, kRefundBox) - numbers.begin()) + 1;
    // The two extra rows are for the bonded sales box at the foot.
    const int rows = lines + 2;
    // The other rows share what the tall one leaves, so the heights add up to the area: with ten
    // boxes there are 13 rows, and 66.6 mm gives 12 rows of 5 mm.
    const double oneLine = (area.height() - kTwoLinesMm) / (rows - 1);
    std::vector<double> heights(rows, oneLine);
    // The index counts the heading row. If the form had no such box, the first row below the
    // amounts would be the tall one.
    heights.at(twoLineRow) = kTwoLinesMm;
    const BoxGrid grid(page, sheet, area, {4.4, 61, 30.6}, heights);
    grid.Head({0, 0, lines}, Stacked("稅額計算"));
    grid.Heads({0, 1}, {"項　目", "稅額"});
    int row = 1;
    for (const int number : numbers) {
        grid.CaptionOf({row, 1}, number, SourceOf(sheet, number));
        grid.Box({row++, 2}, number);
    }
    // `row` now equals `lines`, just below the side heading, so the caption can take that column
    // as well.
    grid.CaptionOf({row, 0, 2, 2}, rules::kBondedSalesBox);
    grid.Box({row, 2, 2}, rules::kBondedSalesBox);
}

}  // namespace reports
