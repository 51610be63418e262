/*
 * Draws the two tables that set the media files beside the declaration. Both are a PairTable, a
 * grid with one caption column and two columns under each heading. Fill looks up each figure by
 * its number in the comparison and leaves a cell pair blank where there is none; Notes and Amounts
 * then write into pairs that Fill left blank. The sales totals are mostly added up here by Total,
 * while the purchase totals are looked up like other figures.
 */
#include "audit/ui/comparison_table.h"

#include "reports/geometry.h"

namespace audit {
namespace {

using reports::Grid;
using reports::Style;

constexpr Style kHead{11, Qt::AlignCenter};
constexpr Style kRowCaption = {11, Qt::AlignCenter, reports::Ink::Red};
constexpr auto kTotalCaption = "合  計:";

/// A row's caption, which names its voucher formats, and the figure under each heading; 0 is none.
struct Row {
    const char* caption;
    std::vector<int> figures;
};

/// A table with a caption column and, under each heading, a column for either side.
class PairTable {
public:
    // Four headings make 1 + 2 * 4 = 9 columns of equal width, and `rows` does not include the two
    // heading rows.
    PairTable(reports::Page& page, const QRectF& area, const QStringList& headings, int rows)
        : grid_(page, area, std::vector<double>(1 + 2 * headings.size(), 1), kHeadRows + rows) {
        grid_.Cell({0, 0, kHeadRows}, "", kHead);
        grid_.Cells({0, 1, 1, 2}, headings, kHead);
        for (int pair = 0; pair < headings.size(); ++pair) {
            grid_.Cells({1, 1 + 2 * pair}, {"媒體檔", "申報書"}, kHead);
        }
        grid_.Outline();
    }

    void Fill(const std::vector<Row>& rows, const Comparison& comparison) const {
        for (int row = 0; row < std::ssize(rows); ++row) {
            grid_.Cell({kHeadRows + row, 0}, rows[row].caption, kRowCaption);
            for (int pair = 0; pair < std::ssize(rows[row].figures); ++pair) {
                // The number 0 stands for no figure only as long as the comparison has no entry
                // under 0.
                const auto found = comparison.find(rows[row].figures[pair]);
                if (found == comparison.end()) {
                    grid_.Cells(Place(row, pair), {"", ""}, kHead);
                } else {
                    Amounts(row, pair, found->second);
                }
            }
        }
    }

    void Amounts(int row, int pair, const ComparedAmount& amount) const {
        const QString star = amount.differs ? "*" : "";
        grid_.Cells(Place(row, pair),
                    {QString::number(amount.media) + star, QString::number(amount.declared) + star},
                    Style{11}.Right().Bold());
    }

    /// Captions in the place of a figure.
    void Notes(int row, int pair, const QStringList& texts) const {
        grid_.Cells(Place(row, pair), texts, kHead);
    }

private:
    static constexpr int kHeadRows = 2;

    // `row` and `pair` count from the first figure: pair 2 of row 0 starts at grid row 2, column
    // 5.
    static reports::Span Place(int row, int pair) { return {kHeadRows + row, 1 + 2 * pair}; }

    Grid grid_;
};

/// The sum of figures; a negative number subtracts.
ComparedAmount Total(const Comparison& comparison, const std::vector<int>& terms) {
    ComparedAmount total;
    for (const int term : terms) {
        // A number missing from the comparison adds nothing to either side.
        if (const auto found = comparison.find(std::abs(term)); found != comparison.end()) {
            const int sign = term < 0 ? -1 : 1;
            total.media += sign * found->second.media;
            total.declared += sign * found->second.declared;
        }
    }
    // Judged by the sums, not by the stars of the terms: 100 and 50 against 90 and 60 both give
    // 150, so the total has no star although both terms differ.
    total.differs = total.media != total.declared;
    return total;
}

void DrawSales(reports::Page& page, const QRectF& area, const Comparison& comparison) {
    // Each entry stands under the heading of the same position. The Notes calls address rows by
    // index, so (31) and (32), which have no zero-rate figure, must stay at 0 and 2.
    const std::vector<Row> rows = {
        {"(31)", {1, 2, 0, 4}},     {"(35)", {5, 6, 7, 8}},         {"(32)", {9, 10, 0, 12}},
        {"(36)", {13, 14, 15, 16}}, {"-(33+34)", {17, 18, 19, 20}}, {"(37)", {52, 53, 0, 62}},
        {"-(38)", {63, 64, 0, 0}},  {kTotalCaption, {0, 0, 23, 0}},
    };
    constexpr int kZeroRated = 2;
    const int count = static_cast<int>(rows.size());
    const PairTable table(page, area, {"應稅銷售額", "應稅稅額", "零稅率銷售額", "免稅銷售額"}, count);
    table.Fill(rows, comparison);
    table.Notes(0, kZeroRated, {"加(31+32+35+36)", "應附證明"});
    table.Notes(2, kZeroRated, {"減(33+34)", "免附證明"});

    // The terms repeat a column of `rows`, with the rows captioned "-" negated. A figure added to
    // the table must be added here too, or the total will not include it.
    ComparedAmount exempt = Total(comparison, {4, 8, 12, 16, 62, -20});
    // This total is printed without a star, whatever its two sides are.
    exempt.differs = false;
    table.Amounts(count - 1, 0, Total(comparison, {1, 5, 9, 13, 52, -17, -63}));
    table.Amounts(count - 1, 1, Total(comparison, {2, 6, 10, 14, 53, -18, -64}));
    table.Amounts(count - 1, 3, exempt);
}

void DrawPurchases(reports::Page& page, QRectF area, const Comparison& comparison) {
    const std::vector<Row> rows = {
        {"(21+26)", {28, 29}}, {"(25)", {32, 33}},        {"(22+27)", {36, 37}},
        {"(28)", {78, 79}},    {"-(23+24+29)", {40, 41}}, {kTotalCaption, {44, 45}},
    };
    // Five columns as wide as the nine above.
    area.setWidth(area.width() * 5 / 9);
    // The width is reduced first, so that the heading is centred over the table and not over the
    // whole page.
    page.Text(reports::CutTop(area, 8), "(得扣抵) 應比例計算進項稅額", kHead);
    PairTable(page, area, {"金        額", "稅        額"}, static_cast<int>(rows.size()))
        .Fill(rows, comparison);
}

}  // namespace

void DrawComparison(reports::Page& page, QRectF area, const Comparison& comparison) {
    // Takes the upper 52 % off `area`, which is a copy; what is left after the gap goes to the
    // purchases.
    DrawSales(page, reports::CutTop(area, area.height() * 0.52), comparison);
    reports::CutTop(area, 2);
    DrawPurchases(page, area, comparison);
}

}  // namespace audit
