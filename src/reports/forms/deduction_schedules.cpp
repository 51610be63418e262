/*
 * Draws the two tables as fixed grids and asks `amountOf` for each amount by its column name.
 * Nothing is calculated here: the formulas are only captions, and the totals are looked up like
 * the other amounts. The heavy outline comes last, over the thinner rules of the cells.
 */
#include "reports/forms/deduction_schedules.h"

#include "reports/geometry.h"
#include "rules/declaration/apportionment_cells.h"
#include "rules/declaration/boxes.h"

namespace reports {
namespace {

constexpr Style kCaption{9, Qt::AlignCenter};

Style AmountStyle(const QString& amount) {
    return Style{10}.Right().In(amount.endsWith('*') ? Ink::Red : Ink::Black);
}

// Fills rows 0 and 1. Columns 5 to 7 share a caption in row 0 and have their own in row 1; the
// other captions span both rows.
void DrawApportionmentCaptions(const Grid& grid) {
    grid.Cell({0, 0, 2, 2}, "項　目", kCaption);
    grid.Cell({0, 2, 2}, "代號", kCaption);
    grid.Cell({0, 3, 2}, "進項稅額合計\n(1)=(2)+(3)+(6)", kCaption);
    grid.Cell({0, 4, 2}, "專供課稅(含零稅率)\n營業用得扣抵稅額\n(2)", kCaption);
    grid.Cell({0, 5, 1, 3}, "供課稅及免稅營業共同使用之稅額", kCaption);
    grid.Cells(
        {1, 5},
        {"小計\n(3)=(4)+(5)", "比例計算得扣抵稅額\n(4)=(3)x(1-不得扣抵比例)", "比例計算不得扣抵稅額\n(5)"},
        kCaption);
    grid.Cell({0, 8, 2}, "專供免稅營業使用\n不得扣抵稅額\n(6)", kCaption);
}

}  // namespace

void DrawApportionmentTable(Page& page, const QRectF& area, const ScheduleAmount& amountOf) {
    // Two rows of captions, six pairs of boxes and the total make 15. The shares add up to 16, so
    // a plain row gets a sixteenth of the height.
    std::vector<double> heights(15, 1);
    heights[1] = 1.6;
    heights.back() = 1.4;
    const Grid grid(page, area, {46, 21, 10, 32, 33, 31, 40, 34, 31}, heights);
    DrawApportionmentCaptions(grid);

    int row = 2;
    // These are the boxes for expenses; the one for fixed assets is 2 higher, as with 29 and 31.
    // They print in this order, and FindBox must know each, since its result is dereferenced at
    // once.
    for (const int expenses : {29, 33, 37, 79, 41, 45}) {
        grid.Cell({row, 0, 2}, rules::FindBox(rules::FormKind::Form403, expenses)->caption, kCaption.Left());
        for (const int number : {expenses, expenses + 2}) {
            grid.Cells({row, 1}, {number == expenses ? "進貨及費用" : "固定資產", QString::number(number)},
                       kCaption);
            int column = 3;
            // The order of kTaxUses must match the captions from column 3 on.
            for (const rules::TaxUse use : rules::kTaxUses) {
                const QString amount = amountOf(rules::ApportionmentCell(number, use));
                grid.Cell({row, column++}, amount, AmountStyle(amount));
            }
            ++row;
        }
    }
    const Style mark{7};
    // `row` is 14 by now, so the marks go to boxes 45 and 47 in the columns captioned (2) and (4),
    // the four amounts that the total's caption names.
    grid.Text({row - 2, 4}, "<1>", mark);
    grid.Text({row - 1, 4}, "<2>", mark);
    grid.Text({row - 2, 6}, "<3>", mark);
    grid.Text({row - 1, 6}, "<4>", mark);

    const QString total = amountOf("PT_CRD_PURCHS");
    grid.Cell({row, 0, 1, 2}, "得 扣 抵 之進項稅額合計\n<1>+<2>+<3>+<4>", kCaption);
    grid.Cell({row, 2}, "51", kCaption);
    grid.Cell({row, 3, 1, 2}, total, AmountStyle(total));
    grid.Void({row, 5, 1, 4});
    grid.Outline();
}

void DrawForeignServicesTable(Page& page, const QRectF& area, const ScheduleAmount& amountOf) {
    const Grid grid(page, area, {1, 1, 1, 0.9, 1, 1.1, 1.1}, {1, 1.8, 1, 1, 1});
    grid.Cell({0, 0, 1, 4}, "購買國外勞務給付額", kCaption);
    grid.Cell({0, 4, 1, 3}, "應納營業稅額", kCaption);
    grid.Cells({1, 0},
               {"合計\n(1)=(2)+(3)+(4)", "供免稅營業用\n(2)", "供共同使用\n(3)", "供課稅營業用\n(4)",
                "合計\n(5)=(6)+(7)", "供免稅營業使用\n(6)=(2)x稅率", "供共同使用\n(7)=(3)x不得扣抵比例x稅率"},
               kCaption);

    struct Entry {
        Span place;
        const char* code;
        const char* column;
    };
    // Rows 2 to 4 stand for the rates of 1, 2 and 5 percent, so h(2%) in row 3 belongs to b in the
    // same row; 74, (4) and 76 span all three.
    static constexpr Entry kEntries[] = {
        {{2, 0, 3}, "74", "IM_SERV_PRS_AMT"},    {{2, 1}, "a", "MJXMP_IM_SRV_AMT"},
        {{3, 1}, "b", "MJXMP_IM_SRV_B_AMT"},     {{4, 1}, "c", "MJXMP_IM_SRV_C_AMT"},
        {{2, 2}, "d", "SJXMP_IM_SRV_AMT"},       {{3, 2}, "e", "SJXMP_IM_SRV_E_AMT"},
        {{4, 2}, "f", "SJXMP_IM_SRV_F_AMT"},     {{2, 3, 3}, "(4)", "MJTXL_IM_SRV_AMT"},
        {{2, 4, 3}, "76", "IM_SRV_PYBL_TAX"},    {{2, 5}, "g(1%)", "MJXMP_IM_SRV_TAX"},
        {{3, 5}, "h(2%)", "MJXMP_IM_SRV_H_TAX"}, {{4, 5}, "i(5%)", "MJXMP_IM_SRV_I_TAX"},
        {{2, 6}, "j(1%)", "SJXMP_IM_SRV_TAX"},   {{3, 6}, "k(2%)", "SJXMP_IM_SRV_K_TAX"},
        {{4, 6}, "l(5%)", "SJXMP_IM_SRV_L_TAX"},
    };
    for (const Entry& entry : kEntries) {
        QRectF box = grid.At(entry.place);
        const QString amount = amountOf(entry.column);
        // Takes the code's 10 mm off `box` first, so that the amount gets the rest.
        page.Cell(CutLeft(box, 10), entry.code, kCaption);
        page.Cell(box, amount, AmountStyle(amount));
    }
    grid.Outline();
}

}  // namespace reports
