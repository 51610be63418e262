/*
 * Lays out the purchase list and the sales list as documents. Both start from InvoiceList, which
 * supplies the heading, the sums of each page and the rule for page changes; each report function
 * then sets its own columns and hands the rows to Build. The rows must arrive with equal format
 * codes next to each other, because a page change depends on two neighbouring rows only.
 */
#include "common/amounts.h"
#include "common/work_period.h"
#include "declarations/ui/printouts/list_parts.h"
#include "declarations/ui/printouts/reports.h"

namespace declarations {
namespace {

using common::FormatAmount;
using reports::Page;

// The table needs two caption rows and one row for each taxable line. The footer in InvoiceList is
// 22 high; less the gap of 2 that leaves 20, enough for two taxable lines (4 rows of 5). More
// lines need a higher footer.
void DrawPageSums(Page& page, QRectF area, const QString& caption, const PageSums& sums) {
    constexpr double kRowHeight = 5;
    const int lines = static_cast<int>(sums.taxable.size());
    reports::CutTop(area, 2);
    const reports::Grid grid(page, reports::CutTop(area, kRowHeight * (lines + 2)),
                             {1, 1.6, 1.6, 1.6, 1.6, 1.6}, lines + 2);
    // Cells are addressed by row, column, row span and column span, so {0, 2, 1, 2} sets 應稅 above
    // both the amount and the tax column.
    grid.Cell({0, 0, lines + 2}, caption + "\n合計表", kListText.Centred());
    grid.Cell({0, 1, 2}, "", kListCaption);
    grid.Cell({0, 2, 1, 2}, "應稅", kListCaption);
    grid.Cells({0, 4}, {"免稅", "零稅率"}, kListCaption);
    grid.Cells({1, 2}, {"銷售金額合計", "稅額合計", "銷售金額合計", "銷售金額合計"}, kListCaption);
    int row = 2;
    for (const PageSums::Taxable& line : sums.taxable) {
        grid.Cell({row, 1}, line.caption, kListCaption);
        // The row moves on only here, after the caption cell has used it, so that caption and
        // amounts share one row.
        grid.Cells({row++, 2}, {FormatAmount(line.amount), FormatAmount(line.tax)}, kListText.Right());
    }
    // Exempt and zero-rated sales have a single figure each, which spans the rows of all taxable
    // lines.
    grid.Cells({2, 4, lines}, {FormatAmount(sums.exempt), FormatAmount(sums.zeroRate)}, kListText.Right());
    grid.Outline();
}

QString CopiesText(const ListRow& row) {
    return row.Text("SUMY_MK") == "B" ? "(分攤)" : row.Text("SUMY_COPY");
}

/// What tells the purchase list from the sales list, apart from their columns.
struct Side {
    QString title;
    QString code;
    /// Where the rows keep the business's own BAN.
    const char* ownBan;
    QString period;
    QString sumsCaption;
    /// The sales list has always printed a semicolon here.
    QString dateCaption = kPrintDateCaption;
};

/// A list in two blocks whose pages each hold one format and its sums.
RowList InvoiceList(const Side& side, const reports::ListLayout& layout) {
    // The heading shows the title with its spaces; the document's title goes without them. The
    // copy is needed because remove() changes the string in place.
    RowList list{.title = QString(side.title).remove(' '), .layout = layout};
    // Side is captured by value: the callers pass a temporary, which is gone by the time Build
    // draws the pages. Of the 18 in height the title takes 11 and the facts get the remaining 7.
    list.header = {18, [side](Page& page, QRectF area, const RowList::Sheet& sheet) {
                       DrawListTitle(page, reports::CutTop(area, 11), side.title, side.code, sheet,
                                     side.dateCaption);
                       // The first row can speak for the whole page because startsPage keeps other
                       // format codes off it. A sheet without rows would break front().
                       const ListRow& first = sheet.rows.front();
                       const reports::Grid facts(page, area, {1, 1, 1, 1});
                       facts.Text({0, 0}, "格式代號：" + first.Text("FORMAT_CD"), kListText);
                       facts.Text({0, 1}, "統一編號：" + first.Text(side.ownBan), kListText);
                       facts.Text({0, 2}, "稅籍編號：" + first.Text("VAT_LOSN_X9"), kListText);
                       facts.Text({0, 3}, side.period, kListText);
                   }};
    list.footer = {22, [side](Page& page, const QRectF& area, const RowList::Sheet& sheet) {
                       DrawPageSums(page, area, side.sumsCaption, SumPage(sheet.rows));
                   }};
    // With the codes 21, 21, 25 the third row opens a new page. A code that comes back later opens
    // another one, since earlier pages are not looked at.
    list.startsPage = [](const ListRow& previous, const ListRow& row) {
        return previous.Text("FORMAT_CD") != row.Text("FORMAT_CD");
    };
    return list;
}

}  // namespace

reports::Document PurchaseListReport(ListRows rows) {
    RowList list = InvoiceList({"進 項 扣 抵 清 單", "[QAVWR151]", "BUYER_BAN", "", "本頁"},
                               {.captionHeight = 17, .rowHeight = 5.8, .slots = 22, .blocks = 2});
    // The nine column widths, group included, add up to 138, as do those of the sales list.
    // Widening one column means narrowing another, or the two blocks no longer fill the same
    // width.
    list.columns = {{{"發票字軌號碼\n(其他憑證號碼)\n(海關代徵營業稅繳納證號碼)\n(公用事業載具流水號)", 33},
                     VoucherNumber},
                    DateColumn("資料\n所屬\n年月", 12, "DATA_YYMM_X5"),
                    CodeColumn("扣\n抵\n代\n號", 6, "CREDIT_DED_CD"),
                    AmountColumn("銷售額\n(發票總計金額)", 25, "SALE_AMT_N12"),
                    AmountColumn("稅額\n(內含稅額\n者免填)", 21, "BUSI_TAX_N10"),
                    CodeColumn("銷售人\n統一編號", 17, "SELLER_BAN"),
                    CodeColumn("課\n稅\n別", 6, "LEVY_TP")};
    // Has to follow the assignment to list.columns, which would discard columns added earlier.
    AddGroup(list, "彙加/分攤", {CodeColumn("註\n記", 6, "SUMY_MK"), {{"張數", 12}, CopiesText}});
    return list.Build(std::move(rows));
}

reports::Document SalesListReport(ListRows rows) {
    RowList list = InvoiceList({"銷 項 明 細 清 單", "[QAVWR152]", "SELLER_BAN",
                                "資料所屬年月：" + common::gWorkPeriod, "本格式代號", "列印日期；"},
                               {.captionHeight = 12, .rowHeight = 5.5, .slots = 25, .blocks = 2});
    list.columns = {{{"發票字軌號碼\n(其他憑證號碼)", 26}, VoucherNumber},
                    {{"買受人統一編號\n(或發票訖碼)", 26},
                     [](const ListRow& row) {
                         // The two numbers share a column and are joined without a separator, so a
                         // row with only one of them filled prints just that one.
                         return row.Text("INVO_E_NO").trimmed() + row.Text("BUYER_BAN").trimmed();
                     }},
                    AmountColumn("銷售額", 28, "SALE_AMT_N12"),
                    CodeColumn("課\n稅\n別", 7, "LEVY_TP"),
                    AmountColumn("稅額", 24, "BUSI_TAX_N10"),
                    CodeColumn("特種\n稅額\n稅率", 9, "SP_TAX_RATE"),
                    CodeColumn("彙加\n註記", 9, "SUMY_MK"),
                    CodeColumn("通關\n方式", 9, "PCTS_MODE")};
    return list.Build(std::move(rows));
}

}  // namespace declarations
