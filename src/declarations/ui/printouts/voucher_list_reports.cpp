/*
 * Lays out three of the voucher lists: used vehicles, blank invoices to be destroyed, and auction
 * purchases. Each report function fills a `RowList` with columns, a header band and a summary
 * band, and `Build` turns it into a document together with the rows. The bands are callbacks that
 * draw later, so they hold copies of what they need. The summaries address columns by index, so
 * columns and summary must be changed together. In all three lists the column widths add up to
 * 277.
 */
#include "common/amounts.h"
#include "common/work_period.h"
#include "database/letterhead.h"
#include "declarations/entry_prompts.h"
#include "declarations/ui/printouts/list_parts.h"
#include "declarations/ui/printouts/reports.h"

namespace declarations {
namespace {

using common::FormatAmount;
using platform::SqlRow;
using reports::CutTop;
using reports::Page;
using reports::Style;

/// Title, period, the two copies and the business, as both lists of input vouchers have them.
RowList::Band VoucherHeading(const QString& title, const QString& code, const QString& period,
                             const SqlRow& business, const QString& nameCaption) {
    // The height of 29 is shared out as 11 for the title, 9 for the period line and the remaining
    // 9 for the business block. `[=]` copies the strings and the business row, although they
    // arrive by reference, because the band is drawn after this function has returned.
    return {29, [=](Page& page, QRectF area, const RowList::Sheet& sheet) {
                DrawListTitle(page, CutTop(area, 11), title, code, sheet);
                QRectF line = CutTop(area, 9);
                // The first three characters are the year and the rest is the month: "11304"
                // prints as 中華民國 113 年 04 月份. The text is centred on the whole line before the
                // right-hand 58 are cut off for the two copies.
                page.Text(line, "中華民國 " + period.left(3) + " 年 " + period.mid(3) + " 月份",
                          Style{12}.Centred());
                page.Text(reports::CutRight(line, 58),
                          "第1聯：申報聯，申報主管稽徵機關\n第2聯：存查聯，由營業人存查", Style{9});
                DrawBusinessBlock(page, area, business, nameCaption);
            }};
}

// The notes take the left column over all three rows, with the two stamp areas beside them. The
// widths 160, 62 and 55 add up to 277, the same as the columns of the lists above.
void DrawNotesAndStamps(Page& page, const QRectF& area, const QString& notes, const QString& telephone) {
    const reports::Grid grid(page, area, {160, 62, 55}, {1, 3, 1.6});
    grid.Cell({0, 0, 3}, notes, Style{9});
    grid.Cells({0, 1}, {"申報單位蓋章處(統一發票專用章)", "核收機關及人員蓋章處"}, kListCaption);
    grid.Cells({1, 1}, {"", ""}, kListCaption);
    grid.Cells({2, 1},
               {"電話：" + telephone + "\n申報日期：　　年　　月　　日", "核收日期：　　年　　月　　日"},
               Style{9});
    grid.Outline();
}

void DrawUsedVehicleSummary(Page& page, QRectF area, const RowList::Sheet& sheet, const SqlRow& business) {
    // The caption spans columns 0 to 10, so the sums begin at column 11, which is `PRS_AMT`.
    // Column 12 (`PRS_TAX`) and column 14 (the voucher code) stay blank, and column 13 holds the
    // deductible tax. Adding or moving a column in `UsedVehicleReport` means adjusting these
    // positions.
    const reports::Grid sums = SumGrid(page, CutTop(area, 7), sheet);
    sums.Cell(
        {0, 0, 1, 11},
        "合　　　　計（本表之「得扣抵進項稅額」，請併入申報書「進項」－「載有稅額之其他憑證」欄位填報）",
        kListCaption);
    sums.Cells({0, 11},
               {FormatAmount(SumOf(sheet.allRows, "PRS_AMT")), "",
                FormatAmount(SumOf(sheet.allRows, "PT_CRD_PURCHS")), ""},
               kListCaption.Right());
    DrawNotesAndStamps(page, area,
                       "說明：\n"
                       "一、本表供營業人銷售其購入之舊乘人小汽車及機車，申報扣抵進項稅額時填報。\n"
                       "二、購車憑證代號：1.普通收據　2.個人一時貿易資料申報表　3.特種統一發票　"
                       "4.買賣合約書或讓渡書　5.其他\n"
                       "三、車種代號：1.小客車　2.小貨車　3.小客貨兩用車　4.代用小客車　5.小型特種車　6.機車",
                       database::TelephoneOf(business, "AGENT_TEL", database::kBracketedTelephone));
}

void DrawAuctionSummary(Page& page, QRectF area, const RowList::Sheet& sheet) {
    // Two rows of 7 make up the 14. The caption covers columns 0 to 6 of both rows, each row's own
    // caption covers columns 7 and 8, and the sums stand under `PRS_AMT` (9) and `PRS_TAX` (10) of
    // `AuctionReport`.
    const reports::Grid sums = SumGrid(page, CutTop(area, 14), sheet, 2);
    sums.Cell({0, 0, 2, 7},
              "合         計\n"
              "（本表之「進項憑證金額」及「得扣抵進項稅額」，"
              "請併入申報書「進項」－「載有稅額之其他憑證」欄位填報）",
              kListCaption);
    // Sums only the vouchers with the given deduction code and prints a small running number in
    // each amount cell. `box` goes up after each amount: the first row, starting at 36, gets 36
    // and 37, and the second gets 38 and 39.
    const auto drawSums = [&](int row, const QString& caption, const QString& deductionCode, int box) {
        const auto counts = [&](const ListRow& voucher) {
            return voucher.Text("CREDIT_DED_CD") == deductionCode;
        };
        sums.Cell({row, 7, 1, 2}, caption, kListCaption);
        int column = 9;
        for (const char* amount : {"PRS_AMT", "PRS_TAX"}) {
            sums.Text({row, column}, QString::number(box++), Style{7});
            sums.Cell({row, column++}, FormatAmount(SumOf(sheet.allRows, amount, counts)),
                      kListCaption.Right());
        }
    };
    drawSums(0, "進貨及費用", "1", 36);
    drawSums(1, "固定資產", "2", 38);
    DrawNotesAndStamps(page, area,
                       "說明：\n"
                       "一、本表供營業人向法院或行政執行機關拍定或承受應稅貨物，申報扣抵進項稅額時填報。\n"
                       "二、扣抵代號：1.進貨及費用　2.固定資產",
                       "");
}

// The gap, the contact lines and the addressee use 3 + 18 + 13 = 34 of the band's 48, which leaves
// 14 for the remarks.
void DrawDestructionSummary(Page& page, QRectF area, const QString& addressee) {
    CutTop(area, 3);
    page.Text(CutTop(area, 18), "聯絡人：\n地　址：\n電　話：", Style{11});
    page.Text(CutTop(area, 13), "　　此　致\n" + addressee, Style{12});
    page.Text(area,
              "備註：1.本表應於每期申報銷售額時，併同營業稅申報書送交營業人所在地稽徵機關。\n"
              "　　　2.發票類別：(3)二聯式收銀機統一發票　(6)三聯式收銀機統一發票",
              kListText);
}

}  // namespace

// `rows` must not be empty, because the period in the heading is read from the first row.
reports::Document UsedVehicleReport(const SqlRow& business, ListRows rows) {
    RowList list{.title = "營業人購買舊乘人小汽車及機車進項憑證明細表",
                 .layout = {.captionHeight = 20, .rowHeight = 6.6, .slots = 15}};
    list.columns = {NumberColumn("序號", 9)};
    AddGroup(list, "銷　項",
             {CodeColumn("車種", 8, "CAR_TYPE"),
              CodeColumn("車牌號碼", 20, "CAR_NO"),
              DateColumn("銷售日期", 18, "INVO_DATE"),
              {{"開立發票\n字軌號碼", 21}, InvoiceNumber},
              AmountColumn("銷售額", 20, "SALE_AMT"),
              AmountColumn("銷項稅額\n(1)", 17, "S_ITEM_TAX")});
    AddGroup(list, "前手車主",
             {NameColumn("姓名或名稱", 25, "O_C_OWNER_NAME"),
              CodeColumn("身分證字號\n或統一編號", 21, "O_C_OWNER_BAN")});
    // The captions state the formulas, but the amounts are printed from the row's fields and
    // nothing is calculated here. In the last column code "5" is followed by the voucher's name,
    // as in "5." plus `OTH_VOUCH_NM`; other codes stand alone.
    AddGroup(list, "進　項",
             {DateColumn("購入日期", 18, "BUY_DATE"),
              AmountColumn("購入金額\n(2)", 20, "BUYER_AMT"),
              AmountColumn("進項金額\n(3)＝(2)÷\n(1+徵收率)", 20, "PRS_AMT"),
              AmountColumn("進項稅額\n(4)＝(3)×\n徵收率", 18, "PRS_TAX"),
              AmountColumn("得扣抵進項稅額\n((1)或(4)\n取小者)", 22, "PT_CRD_PURCHS"),
              {{"購車憑證\n代號\n(5)", 20}, [](const ListRow& row) {
                   const QString code = row.Text("VOUCH_TP");
                   return code == "5" ? code + "." + row.Text("OTH_VOUCH_NM") : code;
               }}});
    // The period has to be taken before `rows` is moved into `Build`.
    list.header =
        VoucherHeading(list.title, "[QAVWR194]", rows.front().Text("DATA_YYMM_X5"), business, "營業人名稱");
    list.summary = {42, [business](Page& page, const QRectF& area, const RowList::Sheet& sheet) {
                        DrawUsedVehicleSummary(page, area, sheet, business);
                    }};
    return list.Build(std::move(rows));
}

reports::Document BlankInvoiceReport(const SqlRow& business, ListRows rows) {
    RowList list{.title = WorkPeriodText() + "空白未使用之收銀機統一發票銷燬清冊",
                 .layout = {.points = 11, .captionHeight = 9, .rowHeight = 7.5}};
    // The name comes from the business and is the same in every row, while the other filled
    // columns come from the row itself. Format "32" prints as (3) and any other format as (6). The
    // column 銷燬組數 has no text function.
    list.columns = {
        {{"營業人名稱", 90, Qt::AlignLeft},
         [name = business.Text("BAN_NM_X30")](const ListRow&) { return name; }},
        CodeColumn("統一編號", 28, "BAN"),
        CodeColumn("稅籍編號", 30, "VAT_LOSN_X9"),
        {{"發票類別", 24}, [](const ListRow& row) { return row.Text("FORMAT_CD") == "32" ? "(3)" : "(6)"; }},
        {{"銷燬組數", 24}},
        CodeColumn("字軌", 18, "INVO_TRACK"),
        {{"起訖號碼", 63},
         [](const ListRow& row) { return row.Text("INVO_B_NO") + " ~ " + row.Text("INVO_E_NO"); }}};
    list.header = {20, [title = list.title](Page& page, QRectF area, const RowList::Sheet& sheet) {
                       DrawListTitle(page, CutTop(area, 11), title, "[QAVWR156]", sheet);
                       // Both texts share the strip of 9 left under the title: the check boxes at
                       // the default alignment, the filing note in the centre.
                       page.Text(area, "□營業人自行銷燬　　□送稽徵機關銷燬", Style{11});
                       page.Text(area, "（電子申報）", Style{11}.Centred());
                   }};
    // The office name is worked out here, so the summary band needs only this string and not the
    // business row.
    const QString addressee = database::FullOfficeName(business.Text("HSN_CD"), business.Text("VAT_LOSN_X9"));
    list.summary = {48, [addressee](Page& page, const QRectF& area, const RowList::Sheet&) {
                        DrawDestructionSummary(page, area, addressee);
                    }};
    return list.Build(std::move(rows));
}

reports::Document AuctionReport(const SqlRow& business, ListRows rows) {
    RowList list{.title = "營業人向法院或行政執行機關拍定或承受貨物申報進項憑證明細表",
                 .layout = {.captionHeight = 15, .rowHeight = 10}};
    list.columns = {NumberColumn("序號", 9),
                    {{"執行案號", 38, Qt::AlignLeft},
                     [](const ListRow& row) {
                         // Puts the case number together from three fields: 112, 司執 and 1234 give
                         // 112年司執字第1234號.
                         return row.Text("CB_NO_2") + "年" + row.Text("CB_NO_3") + "字第" +
                                row.Text("CB_NO_4") + "號";
                     }},
                    NameColumn("應稅貨物品名", 47, "GOODS_NAME")};
    AddGroup(list, "原所有人",
             {NameColumn("營業人名稱", 38, "OWNER_NAME"), CodeColumn("統一編號", 18, "OWNER_BAN")});
    // `DrawAuctionSummary` relies on this order: the certificate date and the deduction code are
    // columns 7 and 8, under the captions of its rows, and the two amounts after them are columns
    // 9 and 10.
    AddGroup(
        list, "",
        {CodeColumn("拍定或\n承受日期", 17, "AUC_DATE"), AmountColumn("拍定或承受價額\n(1)", 27, "AUC_AMT"),
         CodeColumn("證(明)書\n發文日期", 17, "CERT_DATE"), CodeColumn("扣抵\n代號", 10, "CREDIT_DED_CD"),
         AmountColumn("進項憑證金額\n(2)＝(1)-(3)", 29, "PRS_AMT"),
         AmountColumn("得扣抵進項稅額\n(3)", 27, "PRS_TAX")});
    // The period is the global work period here, whereas the used-vehicle list takes it from its
    // first row.
    list.header = VoucherHeading(list.title, "[QAVWR158]", common::gWorkPeriod, business,
                                 "營業人(拍定人/\n承受人)名稱");
    list.summary = {50, DrawAuctionSummary};
    return list.Build(std::move(rows));
}

}  // namespace declarations
