/*
 * Draws the tax notice on a single landscape page. TaxNoticeReport cuts strips off the top of the
 * page body, one for each heading, one for the table of facts and one for a gap, and leaves the
 * remainder to the notes. Since each cut shrinks the same rectangle, the order of the calls is the
 * order on the page.
 */
#include "reports/geometry.h"
#include "upload/ui/receipts/receipt_reports.h"

namespace upload {
namespace {

using reports::CutTop;
using reports::Style;

constexpr Style kText{12};

void DrawFacts(reports::Page& page, const TaxNotice& notice, const QRectF& area) {
    // Columns 0 and 2 hold captions, columns 1 and 3 the values beside them.
    const reports::Grid grid(page, area, {36, 105, 36, 70}, 7);
    const auto fact = [&](int row, int column, const QString& caption, const QString& text, int columns = 1) {
        grid.Cell({row, column}, caption, kText.Centred());
        // The cell is drawn empty and the text set separately, 2 in from either side, so that it
        // keeps clear of the border.
        grid.Cell({row, column + 1, 1, columns}, "", kText);
        page.Text(grid.At({row, column + 1, 1, columns}).adjusted(2, 0, -2, 0), text, kText);
    };
    fact(0, 0, "統 一 編 號", notice.ban);
    fact(0, 2, "申    報    書", notice.formName);
    fact(1, 0, "營業人 名稱", notice.businessName);
    fact(1, 2, "收  件  編  號", notice.receiptNumber);
    fact(2, 0, "稅 籍 編 號", notice.taxRegistrationNo);
    fact(2, 2, "申  報  日  期", notice.filingDate);
    fact(3, 0, "負責人 姓名", notice.responsiblePerson);
    fact(3, 2, "申  報  次  數", notice.filingCount);
    fact(4, 0, "申報代理人名稱", notice.agentName);
    fact(4, 2, "製  表  日  期", notice.printDate);
    // The address runs over columns 1 to 3, which is why row 5 has no second fact.
    fact(5, 0, "營 業 地 址", notice.address, 3);
    fact(6, 0, "應 納 稅 額", notice.tax);
    fact(6, 2, "繳  納  期  限", notice.dueDate);
    grid.Outline();
}

// `area` is a copy, because the cuts below use it up.
void DrawNotes(reports::Page& page, QRectF area) {
    constexpr double kLine = 7;
    page.Text(CutTop(area, kLine), "說明：", kText);
    QRectF first = CutTop(area, kLine);
    // Cuts the line into three from the left: 14.5, then 8 for the two small stacked words, then
    // what is left for the sentence.
    page.Text(reports::CutLeft(first, 14.5), "一、貴", kText);
    page.Text(reports::CutLeft(first, 8), "公司\n商號", Style{8}.Centred());
    page.Text(first,
              "上列應納稅額，於申報日期前尚未繳納，請於繳納期限內自行填具繳款書向公庫或代收稅款處繳納，",
              kText);
    for (const char* line : {"    並請於繳納後將繳款書收據聯影本寄回本分局(稽徵所、服務處)，以憑銷案。", "",
                             "二、上列應納稅額如逾期仍未繳納，請將應納營業稅款連同加徵滯納金及加計利息一併向"
                             "公庫或代收稅款處繳納；如仍不繳",
                             "    納，將依法移送強制執行。", "",
                             "三、如對上列應納稅額有疑義事項，請電洽或攜帶本通知向本分局(稽徵所、服務處)"
                             "查詢，當予滿意答覆，謝謝。"}) {
        // An empty entry makes a gap of half a line, 3.5 instead of 7.
        page.Text(CutTop(area, *line == 0 ? kLine / 2 : kLine), line, kText);
    }
}

}  // namespace

reports::Document TaxNoticeReport(const TaxNotice& notice) {
    reports::Document document("營業稅Lumivane通知", reports::Orientation::Landscape);
    reports::Page page;
    QRectF body = document.Body(18);
    page.Text(CutTop(body, 12), notice.office, Style{20}.Centred());
    // Splitting at the empty string gives single characters, so ABC would be drawn as A  B  C. The
    // document's title itself stays unspaced, and the PDF's file name is made from it.
    page.Text(CutTop(body, 12), document.Title().split("", Qt::SkipEmptyParts).join("  "),
              Style{20}.Centred());
    page.Text(CutTop(body, 14), "所屬年月份：" + notice.period, Style{16}.Centred());
    DrawFacts(page, notice, CutTop(body, 80));
    CutTop(body, 6);
    DrawNotes(page, body);
    document.Add(std::move(page));
    return document;
}

}  // namespace upload
