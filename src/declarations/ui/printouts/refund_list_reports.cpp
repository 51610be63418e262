/*
 * Lays out the two refund lists: zero-tax-rate sales, in one document for each part with a cover
 * letter at the end, and fixed assets in a single document. Both share Heading and the business
 * block, while their columns and sums differ. The sum functions address columns by index, so a
 * column added, removed or moved in a list also changes the numbers used there. The zero-tax list
 * sums each page and the fixed-asset list all its rows.
 */
#include "common/amounts.h"
#include "common/period.h"
#include "database/codes.h"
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

/// The heading of both lists.
struct Heading {
    QString title;
    QString subtitle;
    QString copies;
    // A copy, since the heading is stored in the list and drawn later, during Build.
    SqlRow business;
    // Adds the total to the page number, as in 第 1 頁／共 3 頁.
    bool countsPages = false;

    void operator()(Page& page, QRectF area, const RowList::Sheet& sheet) const {
        // The two text rows take 8 and 7, together 15 of the kHeadingHeight of 22; the remaining 7
        // go to the business block.
        const reports::Grid grid(page, CutTop(area, 15), {70, 137, 70}, {8, 7});
        grid.Text({0, 1}, title, Style{16}.Centred());
        grid.Text({0, 2}, copies, Style{9}.Right());
        grid.Text({1, 0}, subtitle, kListText);
        grid.Text({1, 1}, "所屬年月份：" + WorkPeriodText(), Style{11}.Centred());
        grid.Text({1, 2},
                  QString("第 %1 頁").arg(sheet.number) +
                      (countsPages ? QString("／共 %1 頁").arg(sheet.total) : ""),
                  kListText.Right());
        DrawBusinessBlock(page, area, business);
    }
};

constexpr double kHeadingHeight = 22;

// The exact opposite of NeedsCertificates, so that each sale falls into one of the two amount
// columns and never into both. The two subtotals therefore add up to the whole page.
bool ThroughCustoms(const ListRow& sale) {
    return !NeedsCertificates(sale);
}

// Both amount columns read the same field, and `belongs` decides which one shows it. A sale of
// 5,000 that needs certificates prints in the first and leaves the second empty.
RowList::Column ZeroTaxAmountColumn(bool (*belongs)(const ListRow&)) {
    return {{"金額 (元)", 22, Qt::AlignRight}, [belongs](const ListRow& row) {
                return belongs(row) ? FormatAmount(row.Int("ZTX_S_AMT")) : QString();
            }};
}

// Ten columns, 0 to 9, stand before the first amount, which is column 10; the second is column 13.
// The numbers follow the order in ZeroTaxColumns. Only the rows of this sheet are summed.
void DrawZeroTaxSubtotal(Page& page, const QRectF& area, const RowList::Sheet& sheet) {
    const reports::Grid sums = SumGrid(page, area, sheet);
    sums.Cell({0, 0, 1, 10}, "合   計", kListCaption);
    sums.Cell({0, 10}, FormatAmount(SumOf(sheet.rows, "ZTX_S_AMT", NeedsCertificates)), Style{8}.Right());
    sums.Cell({0, 13}, FormatAmount(SumOf(sheet.rows, "ZTX_S_AMT", ThroughCustoms)), Style{8}.Right());
}

RowList ZeroTaxColumns() {
    RowList list{
        .title = "營業人申報適用零稅率銷售額清單",
        .layout = {.points = 8, .captionHeight = 14, .rowHeight = 6.1, .slots = kZeroTaxRowsPerPage}};
    // The widths of all columns add up to 277, the same as in the fixed-asset list and the
    // heading. A change to one has to be made up for by another.
    list.columns = {NumberColumn("項次", 8)};
    AddGroup(list, "開立發票", {CodeColumn("日期", 10, "INVO_YM"), {{"字軌號碼", 18}, InvoiceNumber}});
    AddGroup(list, "買受人", {NameColumn("名稱", 26, "BUYER_NM"), CodeColumn("統一編號", 14, "BUYER_BAN")});
    AddGroup(list, "貨物或勞務", {NameColumn("名稱", 20, "GDSV_NM"), CodeColumn("數量", 11, "GDSV_QTY")});
    list.columns.push_back(CodeColumn("適用零\n稅率規定", 11, "EXPORT_MODE"));
    AddGroup(list, "非經海關出口應附證明文件者",
             {NameColumn("證明文件\n名稱", 18, "CERT_DOCU_NM"),
              CodeColumn("證明文件\n號碼", 20, "CERT_DOCU_NO"), ZeroTaxAmountColumn(NeedsCertificates)});
    AddGroup(list, "經海關出口免附證明文件者",
             {CodeColumn("出口報\n單類別", 10, "BILL_OF_SIGHT_TP"),
              CodeColumn("出口報單\n號碼", 23, "BILL_OF_SIGHT_NO"), ZeroTaxAmountColumn(ThroughCustoms)});
    AddGroup(list, "",
             {{{"輸出或\n結匯日期", 21},
               [](const ListRow& row) {
                   // An empty date is passed on as it is, and only one with content goes through
                   // RocDateText.
                   const QString date = row.Text("FGN_EXCH_DATE").trimmed();
                   return date.isEmpty() ? date : common::RocDateText(date);
               }},
              NameColumn("備註", 15, "REMARK"),
              {{"審核\n結果", 8}}});
    list.footer = {7, DrawZeroTaxSubtotal};
    return list;
}

// The body is a copy that gets shorter with each CutTop, so the order of the calls is the order on
// the page. The pieces cut from the top take 116 in height and the office table at the bottom
// another 36.
Page CoverLetter(const SqlRow& business, const ZeroTaxList& list, int pageCount, QRectF body) {
    const Style style{14};
    const QString county = business.Text("HSN_CD");
    Page page;
    page.Text(CutTop(body, 14), "受文者：" + database::FullOfficeName(county, business.Text("VAT_LOSN_X9")),
              style);
    // Captures body by reference, so each paragraph starts where the last one ended. The caption
    // gets a strip of 17 at the left, which keeps further lines of the text clear of it.
    const auto paragraph = [&](double height, const QString& caption, const QString& text) {
        QRectF area = CutTop(body, height);
        page.Text(reports::CutLeft(area, 17), caption, style.Top());
        page.Text(area, text, style.Top());
    };
    // The total is worked out here from the two sums: 1,000 with certificates and 2,500 through
    // customs give 3,500.
    paragraph(
        24, "主旨：",
        QString(
            "本公司行號本期（月）共開立適用零稅率統一發票銷售額為：\n非經海關出口應附證明文件者新臺幣%1元，\n"
            "經海關出口免附證明文件者新臺幣%2元，總計新臺幣%3元 ，請查照。")
            .arg(FormatAmount(list.withCertificates), FormatAmount(list.throughCustoms),
                 FormatAmount(list.withCertificates + list.throughCustoms)));
    paragraph(24, "說明：",
              QString("檢附已取得外匯證明文件　　　份，其他證明文件　　　份，"
                      "請依加值型及非加值型營業稅法第三十九條規定辦理退稅。\n"
                      "(檢附營業人申報適用零稅率銷售額清單共%1頁)")
                  .arg(pageCount));

    const reports::Grid sender(page, CutTop(body, 54), {3, 2}, 3);
    sender.Text({0, 0}, "申報營業人名稱：" + business.Text("BAN_NM_X30") + "　　（蓋章）", style);
    sender.Text({0, 1},
                "電話：" + database::TelephoneOf(business, "AGENT_TEL",
                                                 {.open = "(", .close = ") ", .extensionMark = " 分機 "}),
                style);
    sender.Text({1, 0}, "負責人姓名：" + business.Text("RESP_NM_X30") + "　　（蓋章）", style);
    sender.Text({1, 1}, "申報日期：　　年　　月　　日", style);
    // The address is preceded by the county's name. A county code that is not found gives an empty
    // row, and the address then prints without that name.
    sender.Text({2, 0, 1, 2},
                "營業所在地址：" +
                    database::FindCode("CT", county).value_or(database::CodeRow()).DESCRIPTION +
                    business.Text("BAN_ADDR_X100"),
                style);

    // Cut from the bottom, so the table keeps its place at the foot of the page however much the
    // text above takes. The empty second row is three times as high as the captions, to leave room
    // for signing.
    const reports::Grid office(page, reports::CutBottom(body, 36), {1, 1, 1, 1}, {1, 3});
    office.Cells({0, 0}, {"承辦人", "課(股)長", "核稿", "單位主管"}, Style{12}.Centred());
    office.Cells({1, 0}, {"", "", "", ""}, style);
    office.Outline();
    return page;
}

// The first number present wins: the invoice, then the other voucher, then the customs number. A
// row with OTH_VOUCH_NO and CS_COLL_VAT_NO but no invoice shows OTH_VOUCH_NO.
QString FixedAssetVoucherNumber(const ListRow& row) {
    const QString invoice = InvoiceNumber(row);
    const QString other = row.Text("OTH_VOUCH_NO").trimmed();
    if (!invoice.isEmpty()) {
        return invoice;
    }
    return other.isEmpty() ? row.Text("CS_COLL_VAT_NO") : other;
}

// Of the height of 50 the sums take 8, and the rows of 30 and 12 below them fill the remaining 42.
void DrawFixedAssetSummary(Page& page, QRectF area, const RowList::Sheet& sheet) {
    const reports::Grid sums = SumGrid(page, CutTop(area, 8), sheet);
    // Spans columns 0 to 4, up to the quantity, so that the amount and the tax fall in columns 5
    // and 6. The sums run over allRows, the whole list and not one sheet.
    sums.Cell({0, 0, 1, 5}, "合　計", kListText.Centred());
    sums.Cells({0, 5},
               {FormatAmount(SumOf(sheet.allRows, "FIXED_ASSETS_AMT")),
                FormatAmount(SumOf(sheet.allRows, "FIXED_ASSETS_TAX"))},
               kListText.Right());

    const reports::Grid below(page, area, {1, 1, 1, 1}, {30, 12});
    below.Cell({0, 0, 1, 3}, "檢附之文件如下：\n　□進項憑證影本\n　□建物所有權狀影本\n　□其他文件",
               Style{11});
    below.Cell({0, 3}, "營業人統一發票專用章", kListText.Centred().Top());
    below.Cells({1, 0}, {"承辦人：", "課(股)長：", "複核：", "分局長(主任)："}, kListText);
    below.Outline();
}

}  // namespace

std::vector<reports::Document> ZeroTaxReports(const SqlRow& business, const ZeroTaxList& list,
                                              const QString& copyCaption, const QString& filingMode) {
    RowList report = ZeroTaxColumns();
    // Set after ZeroTaxColumns, whose title the heading repeats.
    report.header = {kHeadingHeight,
                     Heading{report.title, "(申報退稅適用)" + filingMode, copyCaption, business}};
    // The page break is already marked on the row itself, so the previous row does not matter
    // here.
    report.startsPage = [](const ListRow&, const ListRow& row) { return row.startsPage; };

    std::vector<reports::Document> documents;
    int pageCount = 0;
    for (const ListRows& part : list.parts) {
        // The part is passed without a move because the caller uses the same list again for the
        // next copy.
        documents.push_back(report.Build(part));
        pageCount += documents.back().PageCount();
    }
    // The letter closes the last document. It states the pages counted before it was added: parts
    // of 3 and 2 pages give 5, without the letter itself. At least one part is required, as back()
    // needs a document; the dialog returns early when there is none.
    documents.back().Add(CoverLetter(business, list, pageCount, documents.back().Body(22)));
    return documents;
}

reports::Document FixedAssetReport(const SqlRow& business, ListRows rows) {
    RowList list{.title = "營業人申報固定資產退稅清單",
                 .layout = {.points = 10, .captionHeight = 13, .rowHeight = 20}};
    list.columns = {NumberColumn("項次", 10)};
    AddGroup(list, "進項憑證", {DateColumn("日期", 20, "INVO_YMD"), {{"號碼", 28}, FixedAssetVoucherNumber}});
    AddGroup(list, "內容摘要",
             {NameColumn("名稱", 58, "FIXED_ASSETS_NM"), AmountColumn("數量", 16, "FIXED_ASSETS_QTY"),
              AmountColumn("金額 (元)", 28, "FIXED_ASSETS_AMT"),
              AmountColumn("稅額 (元)", 24, "FIXED_ASSETS_TAX")});
    AddGroup(list, "", {NameColumn("用途", 78, "FIXED_ASSETS_USE"), {{"審核\n結果", 15}}});
    // Both copy captions stand in the one heading, so this list is laid out once and not once for
    // each copy.
    list.header = {kHeadingHeight,
                   Heading{list.title, "", "第一聯：申報聯，送稽徵機關\n第二聯：收執聯，經稽徵機關蓋章後收執",
                           business, true}};
    // Given as the summary and not as a page footer, since its sums cover the whole list.
    list.summary = {50, DrawFixedAssetSummary};
    return list.Build(std::move(rows));
}

}  // namespace declarations
