/*
 * Lays out three findings reports and opens each in the print preview. PrtRtnError fills a
 * declaration sheet and leaves the drawing to the form; the other two compose a landscape page
 * themselves. There `body` is the part of the page still free: each helper cuts its strip off it,
 * so the order of the calls is the order down the page.
 */
#include "audit/ui/return_error_reports.h"

#include "audit/returns/filing.h"
#include "audit/ui/comparison_table.h"
#include "common/amounts.h"
#include "common/period.h"
#include "common/version_file.h"
#include "database/codes.h"
#include "reports/forms/declaration_sheet.h"
#include "reports/forms/deduction_schedules.h"
#include "reports/geometry.h"
#include "reports/output.h"
#include "rules/declaration/declaration_record.h"

namespace audit {
namespace {

using components::Record;
using reports::CutTop;
using reports::Style;

constexpr Style kTitle{15, Qt::AlignCenter};
constexpr Style kHeading{11};
constexpr double kLineHeight = 6;

QString DateLine() {
    return "製表日期：" + common::GetRocTodayText();
}

bool IsFiledInTotal(const Record& record) {
    return RawText(record, "FLG_TMS") == "5";
}

/// Cuts one line off `body` and sets texts at its left, in its middle and at its right.
void HeadingLine(reports::Page& page, QRectF& body, const QString& left, const QString& middle,
                 const QString& right) {
    // `body` is passed by reference and is one line shorter afterwards, so calls in a row stack
    // their lines.
    const reports::Grid line(page, CutTop(body, kLineHeight), {1, 1, 1});
    line.Text({0, 0}, left, kHeading);
    line.Text({0, 1}, middle, kHeading.Centred());
    line.Text({0, 2}, right, kHeading.Right());
}

/// Starts a page with the version, and the document's title between two notes.
void TitleLines(reports::Page& page, QRectF& body, const QString& title, const QString& left,
                const QString& right) {
    page.Text(CutTop(body, 4), common::VersionLine(), Style{8});
    const QRectF band = CutTop(body, 9);
    // The three texts share one band and are kept apart only by their alignment, so a long note
    // could run into the title.
    page.Text(band, left, kHeading);
    page.Text(band, title, kTitle);
    page.Text(band, right, kHeading.Right());
}

}  // namespace

void PreviewedReturnReports::PrtRtnError(const Record& declaration, const rules::Columns& columns,
                                         const std::vector<int>& wrongBoxes) {
    reports::DeclarationSheet sheet;
    sheet.form = rules::FormKindOf(declaration);
    // A declaration of another form has no sheet to draw, so no preview opens.
    if (sheet.form == rules::FormKind::Other) {
        return;
    }
    const QString period = RawText(declaration, "DATA_YYMM_X5");
    sheet.purpose = reports::SheetPurpose::AuditFindings;
    sheet.leftNote = common::VersionLine();
    // The parentheses are needed: + binds tighter than ?:, so without them the date would be
    // joined to the empty text only, and Form403 would show its label without a date.
    sheet.rightNote =
        (sheet.form == rules::FormKind::Form403 ? "製表日期: " : "") + common::GetRocTodayText();
    sheet.ban = RawText(declaration, "BAN");
    sheet.taxRegistrationNo = RawText(declaration, "VAT_LOSN_X9");
    // The first three characters are the year and the rest the month: "11302" becomes "113 年 02 月
    // ".
    sheet.period = period.left(3) + " 年 " + period.mid(3) + " 月 ";
    sheet.invoiceCopies = declaration["USE_INVO_COPY_N10"].AsString();
    sheet.VAT_FLG_MODE = RawText(declaration, "VAT_FLG_MODE");
    sheet.TOTAL_PAID_MK = RawText(declaration, "TOTAL_PAID_MK").toInt();
    sheet.columns = columns;
    sheet.wrongBoxes = wrongBoxes;
    // Without an applicant record the name, person and address stay empty, and the sheet is shown
    // all the same.
    if (const auto applicant = database::FilterApplyerByBan(sheet.ban)) {
        sheet.businessName = applicant->Text("BAN_NM_X30");
        sheet.responsiblePerson = applicant->Text("RESP_NM_X30");
        sheet.address = database::GetCodeDescription("CT", applicant->Text("HSN_CD")) + " " +
                        applicant->Text("BAN_ADDR_X100");
    }
    reports::Preview(reports::DeclarationForms({sheet}));
}

void PreviewedReturnReports::PrtDEDUError(const Record& schedule, const QSet<QString>& wrongFields) {
    // Both tables get their texts from this function, so a wrong field is starred wherever it
    // appears: 12500 becomes "12500*".
    const auto amountOf = [&](const QString& field) {
        return QString::number(schedule[field].AsInteger()) + (wrongFields.contains(field) ? "*" : "");
    };
    const QString banLine =
        "統一編號：" + RawText(schedule, "BAN") +
        (IsFiledInTotal(schedule) ? QString(" 【%1】").arg(common::TotalPaidTexts[1]) : "");
    const QString periodLine = "資料所屬年月：" + RawText(schedule, "DATA_YYMM_X5");

    reports::Document document("兼營營業人申請核准採用直接扣抵法正誤清單", reports::Orientation::Landscape);
    reports::Page page;
    QRectF body = document.Body();
    TitleLines(page, body, document.Title(), "[QAVWR222]", DateLine());
    HeadingLine(page, body, banLine, "進項稅額分攤明細表", periodLine);
    // The first table has a fixed height of 118, and the second gets whatever remains below its
    // heading line.
    reports::DrawApportionmentTable(page, CutTop(body, 118), amountOf);
    CutTop(body, 3);
    HeadingLine(page, body, banLine, "購買國外勞務應納營業稅額計算表", periodLine);
    reports::DrawForeignServicesTable(page, body, amountOf);
    document.Add(page);
    reports::Preview(document);
}

void PreviewedReturnReports::PrintError230(const Record& declaration, const Comparison& comparison) {
    // A number of copies that cannot be converted is printed as 0.
    const int64_t copies = declaration["USE_INVO_COPY_N10"].ToInteger().value_or(0);

    reports::Document document("營業人媒體檔案與申報書對照表", reports::Orientation::Landscape);
    reports::Page page;
    QRectF body = document.Body();
    TitleLines(page, body, document.Title(), "[QAVWR231]",
               common::TotalPaidTexts.at(IsFiledInTotal(declaration) ? 1 : 0));
    HeadingLine(page, body, "統一編號：" + RawText(declaration, "BAN"),
                "資料所屬年月：" + RawText(declaration, "DATA_YYMM_X5"), DateLine());
    HeadingLine(page, body, "稅籍編號：" + RawText(declaration, "VAT_LOSN_X9"), {},
                "銷項發票分數：" + QString::number(copies));
    // The remark is cut off the bottom before the tables are drawn, because DrawComparison spreads
    // over all that is left of `body` and would otherwise cover the remark's place.
    page.Text(reports::CutBottom(body, 8),
              "備註：金額後註記[*]者，表示媒體檔與申報書間資料有差異，請核對釐正後，再上傳網路申報‧",
              kHeading);
    DrawComparison(page, body, comparison);
    document.Add(page);
    reports::Preview(document);
}

}  // namespace audit
