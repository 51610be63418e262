/*
 * Builds the yearly adjustment sheet of a business that deducts by either method: a heading, a
 * line for each month, the sums of the year and the resulting tax. AdjustmentReport describes the
 * sheet as a RowList and lets Build place it, with Heading, DrawSums and DrawResult called back to
 * draw the parts around the rows. The method chooses the columns, titles and formula texts
 * throughout, while the ratio and the adjusted tax come ready in AdjustmentYear and are not
 * calculated here.
 */
#include "common/amounts.h"
#include "common/period.h"
#include "declarations/adjustment_texts.h"
#include "declarations/ui/printouts/list_parts.h"
#include "declarations/ui/printouts/reports.h"

namespace declarations {
namespace {

using common::FormatAmount;
using reports::CutTop;
using reports::Page;
using reports::Style;
using rules::AdjustmentMethod;

constexpr char kNotes[] =
    "填表說明：\n"
    "一、各欄請依各期(月)申報書及其附表填列；欄名下方括號內之數字，為申報書之欄次。\n"
    "二、A+B 或 C+D 為負數時，以 0 計算。\n"
    "三、調整稅額為正數者，填入12月份申報書稅額計算欄代號5；為負數者，填入代號9。\n"
    "四、本表一式二聯。\n"
    "五、當年度兼營或採用本方法之期間未滿九個月者，當年度免辦調整。\n"
    "六、所屬期間自上一年度開始者，應加計上一年度之合計數後再行計算。";

// Holds copies of what it prints, because the list keeps it and calls it while building, apart
// from the function that made it.
struct Heading {
    QString title;
    platform::SqlRow business;
    int sheetNumber;

    void operator()(Page& page, QRectF area, const RowList::Sheet& sheet) const {
        // The period and the opening date are read from the first row of the whole list, so the
        // list must not be empty when this runs.
        const ListRow& first = sheet.allRows.front();
        // CutTop takes the strip off area and returns it. Of the 26 given to the header, 18 go to
        // the title grid and the remaining 8 to the business block.
        const reports::Grid grid(page, CutTop(area, 18), {70, 137, 70}, {11, 7});
        grid.Text({0, 1}, title, Style{16}.Centred());
        grid.Text({0, 2}, "第一聯：向稽徵機關申報。\n第二聯：營業人留存。　　", Style{9}.Right());
        grid.Text({1, 0}, "開業日期：" + common::RocDateText(first.Text("BEGIN_DATE")), kListText);
        grid.Text({1, 1},
                  QString("所屬期間：%1年%2月至%3年%4月")
                      .arg(first.Text("DATA_BG_YR"), first.Text("DATA_BG_MM"), first.Text("DATA_ED_YR"),
                           first.Text("DATA_ED_MM")),
                  Style{11}.Centred());
        grid.Text({1, 2}, QString("第 %1 頁").arg(sheetNumber), kListText.Right());
        DrawBusinessBlock(page, area, business);
    }
};

void DrawSums(Page& page, const QRectF& area, const RowList::Sheet& sheet, AdjustmentMethod method) {
    const reports::Grid grid = SumGrid(page, area, sheet, 2);
    grid.Cell({0, 0, 2}, "本年度\n合計數", kListCaption);
    int index = 0;
    // Walks the same columns in the same order as AdjustmentReport does, so that each sum belongs
    // to the column above it. The offset of 1 skips the caption, which stands under the month
    // column.
    for (const rules::AdjustmentColumn& column : rules::AdjustmentColumns(method)) {
        // One frame spans both rows, with the sum in the upper and its letter in the lower.
        page.Frame(grid.At({0, index + 1, 2}));
        grid.Text({0, index + 1}, FormatAmount(SumOf(sheet.allRows, column.name)), kListText.Right());
        grid.Text({1, index + 1}, "(" + AdjustmentLetter(index) + ")", kListCaption);
        ++index;
    }
}

void DrawResult(Page& page, QRectF area, AdjustmentMethod method, const AdjustmentYear& year) {
    const reports::Grid grid(page, CutTop(area, 16), {2, 3}, 2);
    grid.Cells({0, 0},
               {QString("全年不得扣抵比例=%1% (小數點以下不計)").arg(year.NoCreditRate), kYearRatioFormula},
               Style{11});
    grid.Cells({1, 0}, {"調整稅額=" + FormatAmount(year.AdjTax), AdjustmentFormula(method)}, Style{11});
    grid.Outline();
    page.Text(area, kNotes, Style{9});
}

}  // namespace

reports::Document AdjustmentReport(const platform::SqlRow& business, AdjustmentMethod method,
                                   const AdjustmentYear& year, int sheetNumber) {
    RowList list{.title = AdjustmentTitle(method),
                 .layout = {.points = 10, .captionHeight = 18, .rowHeight = 7, .slots = 12}};
    list.columns = {{{"所屬年月", 18},
                     [](const ListRow& row) { return row.Text("DATA_YR") + "/" + row.Text("DATA_MM"); }}};
    for (const rules::AdjustmentColumn& column : rules::AdjustmentColumns(method)) {
        // The loop variable is a reference that is gone when Build calls this, so the lambda
        // captures the column by value.
        list.columns.push_back({{AdjustmentHeading(method, column), 28, Qt::AlignRight},
                                [column](const ListRow& row) { return FormatAmount(row.Int(column.name)); }});
    }
    list.header = {26, Heading{list.title, business, sheetNumber}};
    // The 62 of the summary are used from the top down: 11 for the sums, 16 for the result, and
    // the 35 left over for the notes. DrawSums must come first, as each cut moves the top of area.
    list.summary = {62, [=](Page& page, QRectF area, const RowList::Sheet& sheet) {
                        DrawSums(page, CutTop(area, 11), sheet, method);
                        DrawResult(page, area, method, year);
                    }};
    return list.Build(year.months);
}

}  // namespace declarations
