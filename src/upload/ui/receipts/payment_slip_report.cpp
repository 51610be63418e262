/*
 * Draws a tax payment slip on one portrait page, from top to bottom. PaymentSlipReport hands the
 * same body rectangle to one drawing step after another, and each cuts its own strip off the top,
 * so the order of the calls is the order on the paper. Two taxpayer parts come first, with the
 * notes and cutting lines between them, and the collector part with the barcodes takes what is
 * left. The heights cut off above it add up to 195, so a taller part there leaves less room for
 * the barcodes.
 */
#include "reports/barcode.h"
#include "reports/geometry.h"
#include "upload/ui/receipts/receipt_reports.h"

namespace upload {
namespace {

using reports::CutLeft;
using reports::CutRight;
using reports::CutTop;
using reports::Grid;
using reports::Page;
using reports::Style;

constexpr Style kText{10};
constexpr Style kCaption{9, Qt::AlignCenter};
constexpr Style kAmount{12, Qt::AlignRight | Qt::AlignVCenter};

/// One of the three parts into which the slip is cut.
struct Part {
    const char* name;
    const char* use;
};

// Takes 22 off the top of the area and splits it into 46 at the left, 46 at the right and the
// title lines between. The middle lines use 6, 6 and 5, which leaves 5 for the slip's title.
void DrawHeading(Page& page, const PaymentSlip& slip, const Part& part, QRectF& area) {
    QRectF band = CutTop(area, 22);
    QRectF left = CutLeft(band, 46);
    QRectF right = CutRight(band, 46);
    page.Cell({left.left(), left.top() + 3, 22, 9}, "國　稅", Style{14}.Bold().Centred());
    CutTop(left, 16);
    page.Text(left, "第 1 頁 / 共 1 頁", Style{8});
    page.Text(CutTop(band, 6), slip.TaxArea, Style{14}.Centred());
    page.Text(CutTop(band, 6), "營業稅繳款書", Style{14}.Centred());
    page.Text(CutTop(band, 5), "所屬年月份：" + slip.period, kText.Centred());
    page.Text(band, slip.Title, kText.Centred());
    page.Text(CutTop(right, 6), slip.FLG_DATE, kText.Right());
    right.setLeft(right.left() + 6);
    page.Text(CutTop(right, 6), part.name, Style{11}.Bold());
    page.Text(right, part.use, Style{9}.Top());
}

void DrawAmount(Page& page, const QRectF& box, const PaymentSlip& slip) {
    page.Frame(box, reports::kHeavyRule);
    // The box is narrowed by 2 at the right to keep the digits off the heavy frame.
    page.Text(box.adjusted(0, 0, -2, 0), slip.tax, kAmount);
}

/// The receipt part and the proof part, which differ only in their names.
void DrawTaxpayerPart(Page& page, const PaymentSlip& slip, const Part& part, QRectF& area) {
    DrawHeading(page, slip, part, area);

    const QRectF businessArea = CutTop(area, 17);
    page.Frame(businessArea);
    // The columns add up to 196, as do those of the tax table below and the 84 and 112 of the
    // collector part. A change of width has to keep these sums equal.
    const Grid business(page, businessArea, {135, 61}, 3);
    business.Text({0, 0}, "營業人名稱：" + slip.businessName, kText);
    business.Text({0, 1}, "營利事業統一編號：" + slip.BAN, kText);
    business.Text({1, 0}, "營業地址：" + slip.address, kText);
    business.Text({1, 1}, "稅籍編號：" + slip.taxRegistrationNo, kText);
    business.Text({2, 0}, "負責人姓名：" + slip.responsiblePerson, kText);
    business.Text({2, 1}, "繳納期限：" + slip.DUE_DATE, kText);

    // Places in a grid are given as row, column, rows spanned and columns spanned. The row heights
    // 5, 8, 8.5 and 7.5 fill the 29 that is cut off here.
    const Grid tax(page, CutTop(area, 29), {16, 38, 38, 43, 61}, {5, 8, 8.5, 7.5});
    tax.Cell({0, 0, 2}, "項目", kCaption);
    tax.Cell({0, 1, 1, 2}, "本稅", kCaption);
    tax.Cell({0, 3}, "應納稅額合計", kCaption);
    DrawAmount(page, tax.At({1, 1, 1, 2}), slip);
    DrawAmount(page, tax.At({1, 3}), slip);
    tax.Cell({2, 0, 2}, "公庫計算", kCaption);
    tax.Cells({2, 1}, {"本稅逾期  天\n加徵滯納金 　%", "本稅逾滯納期  天\n加計利息", "總計（元）"}, kCaption);
    // The late charge, the interest and the total stay blank on paper, under captions that leave
    // them to the collecting office.
    tax.Cells({3, 1}, {"", "", ""}, kCaption);
    tax.Cell({0, 4}, "便利商店蓋章或 收款公庫及經收人員蓋章", Style{8}.Centred());
    tax.Cell({1, 4, 3}, "", kCaption);
}

void DrawBarcodes(Page& page, const PaymentSlip& slip, QRectF area) {
    page.Frame(area);
    page.Cell(CutTop(area, 5), "條碼區", kCaption);
    page.Text(reports::CutBottom(area, 5), "繳款書應有三段條碼 ，請繳納前檢查。", kCaption);
    // Measured after the caption and the notice have been cut off, so that the strips share only
    // what remains. With 60 left and three barcodes each strip gets 20: 2 of margin, 10 of bars
    // and 8 for the text.
    const double height = area.height() / static_cast<double>(slip.barcodes.size());
    for (const QString& text : slip.barcodes) {
        QRectF place = CutTop(area, height).adjusted(1, 2, -1, 0);
        reports::DrawCode39(page, CutTop(place, 10), text);
        page.Text(place, text, Style{12}.Centred().Top());
    }
}

void DrawCollectorPart(Page& page, const PaymentSlip& slip, QRectF area) {
    DrawHeading(page, slip, {"收款機構留存聯", ""}, area);
    DrawBarcodes(page, slip, CutLeft(area, 84));

    const Grid details(page, area, {7, 28, 39, 38}, {5, 8, 6, 6, 7, 6, 9, 9, 7});
    details.Cell({0, 0, 1, 4}, "代收明細", kCaption);
    // The caption covers the first two columns and the text starts in the third. A span of 1
    // leaves the fourth column free for the telephone and the stamp; only the business name runs
    // across both.
    const auto detail = [&](int row, const QString& caption, const QString& text, int columns) {
        details.Cell({row, 0, 1, 2}, caption, kCaption.OneLine());
        details.Cell({row, 2, 1, columns}, text, kText);
    };
    detail(1, "營業人名稱", slip.businessName, 2);
    detail(2, "稅　　　目", slip.formName, 1);
    detail(3, "所屬年月份", slip.period, 1);
    detail(4, "應 納 稅 額 合 　 　 計", "", 1);
    // Drawn over the cell that the line above left empty, to give the amount its heavy frame.
    DrawAmount(page, details.At({4, 2}), slip);
    detail(5, "繳納期限：", slip.DUE_DATE, 1);
    details.Cell({6, 0, 3}, reports::Stacked("公庫計算"), kCaption);
    int row = 6;
    // Fills rows 6 to 8 beside the stacked caption, which spans the same three rows.
    for (const char* caption : {"本稅逾期　天\n加徵滯納金　%", "本稅逾滯納期 　天\n加計利息", "總計(元)"}) {
        details.Cells({row++, 1}, {caption, ""}, Style{8}.Centred());
    }
    details.Cell({2, 3}, slip.telephone, Style{8});
    details.Cell({3, 3}, "便利商店蓋章或\n收款公庫及經收人員蓋章", Style{8}.Centred());
    // The space for the stamp runs from row 4 through row 8, the last of the nine.
    details.Cell({4, 3, 5}, "", kCaption);
    details.Outline();
}

/// The dashed line along which the parts are cut apart.
void DrawCuttingLine(Page& page, QRectF& area) {
    constexpr int kDash = 2;
    const QRectF gap = CutTop(area, 4);
    // Dashes and gaps are both 2 long, so x advances by 4. At a width of 196 the last dash starts
    // at 192, which makes 49 of them.
    for (int x = 0; x + kDash < gap.width(); x += 2 * kDash) {
        page.Rule({gap.left() + x, gap.center().y(), gap.left() + x + kDash, gap.center().y()});
    }
}

}  // namespace

reports::Document PaymentSlipReport(const PaymentSlip& slip) {
    reports::Document document("營業稅繳款書(" + slip.formName + ")", reports::Orientation::Portrait);
    Page page;
    QRectF body = document.Body(7);
    DrawTaxpayerPart(page, slip, {"收據聯：", "本聯經收款蓋章後，交納稅\n義務人收執作納稅憑證。"}, body);
    page.Cell(CutTop(body, 51), slip.notes, Style{8.5});
    DrawCuttingLine(page, body);
    DrawTaxpayerPart(page, slip, {"證明聯：", "本聯經收款蓋章後，交納稅\n義務人持向稽徵機關申報。"}, body);
    DrawCuttingLine(page, body);
    DrawCollectorPart(page, slip, body);
    document.Add(std::move(page));
    return document;
}

}  // namespace upload
