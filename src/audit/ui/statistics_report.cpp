/*
 * Draws the statistics of one business on a single portrait page: a heading, the tables of sales,
 * purchases and non-deductible purchases, then invoice counts and notes. The parts share the
 * rectangle `body` by reference, and each cuts its own height off the top, so the order of the
 * calls is the order on the page. The tables have the same columns and row drawing, but differ in
 * their heading rows and in how they show zero-rate amounts.
 */
#include "audit/ui/statistics_report.h"

#include "audit/statistics_table.h"
#include "common/amounts.h"
#include "common/period.h"
#include "common/version_file.h"
#include "common/work_period.h"
#include "database/letterhead.h"
#include "reports/geometry.h"

namespace audit {
namespace {

using reports::CutTop;
using reports::Grid;
using reports::Page;
using reports::Style;

constexpr double kRowHeight = 5.8;
constexpr double kGap = 4;
constexpr Style kText{10};
constexpr Style kCaption{10, Qt::AlignCenter};

// The columns of all three tables.
enum Column { kName, kCount, kAmount, kTax, kTaxMark, kCustoms, kZeroRate, kExempt };

// Takes the table and the gap below it off `body`. Seven rows need 7 × 5.8 = 40.6, or 44.6 with
// the gap. The widths follow the order of `Column` and add up to 190, as those of the facts in the
// heading do.
Grid CutTable(Page& page, QRectF& body, int rows) {
    const Grid grid(page, CutTop(body, kRowHeight * rows), {22, 18, 33, 27, 4, 29, 29, 28}, rows);
    grid.Outline();
    CutTop(body, kGap);
    return grid;
}

// Zero gives an empty text, so its cell stays blank.
QString AmountText(int64_t amount) {
    return amount == 0 ? QString() : common::FormatAmount(amount);
}

void DrawRow(Page& page, const Grid& grid, int row, const QString& name, const StatFigures& figures,
             bool isSales) {
    const Style style = kText.Right();
    grid.Cell({row, kName}, name, kCaption);
    grid.Cell({row, kCount}, figures.count == 0 ? "" : QString::number(figures.count), style);
    grid.Cell({row, kAmount}, AmountText(figures.amount), style);
    // One frame surrounds the tax and the narrow mark column. The amount is written without a
    // frame of its own, so that the mark from `DrawGroup` stands in the same box.
    page.Frame(grid.At({row, kTax, 1, 2}));
    grid.Text({row, kTax}, AmountText(figures.tax), style);
    // Sales split the zero-rate amount over two columns. The other tables join these into one cell
    // and leave `zeroRateCustoms` unprinted.
    if (isSales) {
        grid.Cells({row, kCustoms}, {AmountText(figures.zeroRateCustoms), AmountText(figures.zeroRate)},
                   style);
    } else {
        grid.Cell({row, kCustoms, 1, 2}, AmountText(figures.zeroRate), style);
    }
    grid.Cell({row, kExempt}, AmountText(figures.exempt), style);
}

// Each head spans the first `rows` rows. The two zero-rate columns are left to the caller, because
// their heads differ between the tables.
void DrawHeads(const Grid& grid, int rows, const QString& name, const QString& amount) {
    grid.Cells({0, kName, rows}, {name, "件數", amount}, kCaption);
    grid.Cell({0, kTax, rows, 2}, "稅額", kCaption);
    grid.Cell({0, kExempt, rows}, "免 稅 金 額", kCaption);
}

/// Draws the lines and their total from `row` on; returns the row after them.
int DrawGroup(Page& page, const Grid& grid, int row, const StatGroup& group, bool isSales) {
    for (const StatLine& line : group.lines) {
        DrawRow(page, grid, row, "(" + line.mark.trimmed() + line.format + ")", line.figures, isSales);
        // `row` moves on only here, after the figures, so that the mark lands on the line it
        // belongs to.
        grid.Text({row++, kTaxMark}, line.taxDiffers ? "*" : "", kCaption.In(reports::Ink::Red));
    }
    DrawRow(page, grid, row, "合計", group.total, isSales);
    return row + 1;
}

void DrawPurchases(Page& page, QRectF& body, const StatisticsTable& table) {
    // One heading row and one total row are added to the lines: three lines make five rows, with
    // the total in row 4.
    const Grid grid = CutTable(page, body, static_cast<int>(table.purchases.lines.size()) + 2);
    DrawHeads(grid, 1, "進項", "可扣抵進項金額");
    grid.Cell({0, kCustoms, 1, 2}, "零 稅 率 金 額", kCaption);
    DrawGroup(page, grid, 1, table.purchases, false);
}

void DrawSales(Page& page, QRectF& body, const StatisticsTable& table) {
    // Besides the lines there are two heading rows, the total and the returns. Three lines make
    // seven rows: the lines in 2 to 4, the total in 5 and the returns in 6.
    const Grid grid = CutTable(page, body, static_cast<int>(table.sales.lines.size()) + 4);
    DrawHeads(grid, 2, "銷項", "應稅銷售額");
    grid.Cell({0, kCustoms, 1, 2}, "零稅率銷售額", kCaption);
    grid.Cells({1, kCustoms}, {"經海關", "非經海關"}, kCaption);
    const int row = DrawGroup(page, grid, 2, table.sales, true);
    grid.Cell({row, kName, 1, kCustoms}, "銷貨退回及折讓合計", kText.Right());
    // The sign is turned round for print; a zero still leaves the cell blank.
    grid.Cell({row, kCustoms, 1, 2}, AmountText(-table.zeroRateReturns), kText.Right());
}

void DrawNonDeductible(Page& page, QRectF& body, const StatisticsTable& table) {
    const Grid grid = CutTable(page, body, static_cast<int>(table.nonDeductible.size()) + 2);
    DrawHeads(grid, 2, "進項\n扣抵代號", "不可扣抵進項金額");
    grid.Cell({0, kCustoms, 2, 2}, "零 稅 率 金 額", kCaption);
    int index = 0;
    // The names must keep the order of the entries in `nonDeductible`, whose fourth is the total:
    // it is not added up here. The first entry goes to row 0 + 2, below the two heading rows.
    for (const char* name : {"3", "4", "空白", "合計"}) {
        DrawRow(page, grid, index + 2, name, table.nonDeductible.at(index), false);
        ++index;
    }
}

void DrawHeading(Page& page, QRectF& body, const QString& title, const QString& ban) {
    const database::SqlRow business = database::ApplyerOrBlank(ban);
    const QRectF smallPrint = CutTop(body, 5);
    page.Text(smallPrint, "[QAVWR212]", Style{9});
    page.Text(smallPrint, common::VersionLine(), Style{9}.Right());
    page.Text(CutTop(body, 11), title, Style{16}.Centred());
    const Grid facts(page, CutTop(body, 12), {62, 58, 70}, 2);
    facts.Text({0, 0}, "統一編號：" + ban, kText);
    facts.Text({0, 1}, "資料所屬年月：" + common::gWorkPeriod, kText);
    facts.Text({0, 2},
               "聯絡人電話：" + database::TelephoneOf(business, "AGENT_TEL", database::kBracketedTelephone),
               kText);
    facts.Text({1, 0, 1, 2}, "公司名稱：" + business.Text("BAN_NM_X30"), kText);
    facts.Text({1, 2}, "製表日期：" + common::GetRocTodayText(), kText);
    page.Text(CutTop(body, 10),
              "說明：本表各金額欄項之加總，僅供參考\n　　　營業稅申報書之填寫仍須依據營業稅法規定計算之",
              Style{9});
}

}  // namespace

reports::Document StatisticsReport(const QString& ban) {
    // The table is loaded before any drawing, since its numbers of lines decide the heights of the
    // grids.
    const StatisticsTable table = LoadStatisticsTable(ban);
    reports::Document document("營業稅進銷項媒體資料金額統計表", reports::Orientation::Portrait);
    Page page;
    QRectF body = document.Body();
    DrawHeading(page, body, document.Title(), ban);
    DrawSales(page, body, table);
    DrawPurchases(page, body, table);
    DrawNonDeductible(page, body, table);
    page.Text(CutTop(body, 11),
              QString("銷項使用發票數：%1(不含銷貨退回或折讓證明單)   銷項空白發票數：%2\n銷項作廢發票數：%3")
                  .arg(table.usedInvoices)
                  .arg(table.blankInvoices)
                  .arg(table.voidedInvoices),
              kText);
    page.Text(CutTop(body, 11),
              "說明：出現'@'係為購買舊乘人小汽車及機車進項憑證資料加總之金額與稅額。\n"
              "　　　出現'#'係為法院或行政執行機關拍定或承受貨物進項憑證資料加總之金額與稅額。",
              Style{9});
    // The page is moved into the document, so all drawing on it has to be done by now.
    document.Add(std::move(page));
    return document;
}

}  // namespace audit
