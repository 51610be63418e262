/*
 * Turns stored rows into the check copies of declarations and into the two schedules of the direct
 * deduction method. For declarations, CheckCopyOf fills a sheet description from the business and
 * one stored row, and DeclarationForms draws all the sheets. The schedules share ScheduleReport,
 * which draws one landscape page for each row and takes whatever differs between the two from a
 * SchedulePaper. Amounts are fetched by column name through callbacks, so the drawing code needs
 * no knowledge of the rows.
 */
#include "common/amounts.h"
#include "common/period.h"
#include "common/work_period.h"
#include "database/codes.h"
#include "declarations/tax_return.h"
#include "declarations/ui/printouts/reports.h"
#include "reports/forms/declaration_sheet.h"
#include "reports/forms/deduction_schedules.h"
#include "reports/geometry.h"

namespace declarations {
namespace {

using platform::SqlRow;
using reports::CutTop;
using reports::Style;

QString PrintDateText() {
    return "列印日期；" + common::GetRocTodayText();
}

// Combines three sources: the business gives names and declarant, the stored row gives form,
// amounts and county, and the global work period gives the printed period. That period is not read
// from the row, so the work period must be the one the row was loaded for. As numbers the parts
// lose their leading zeros: 11302 prints year 113, month 2.
reports::DeclarationSheet CheckCopyOf(const SqlRow& business, const SqlRow& declaration) {
    return {
        .form = rules::FormKindOf(declaration.Text("DATA_TP")),
        .purpose = reports::SheetPurpose::CheckCopy,
        .leftNote = "[QAVWR153-" + declaration.Text("DATA_TP") + "]",
        .rightNote = PrintDateText(),
        .ban = business.Text("BAN"),
        .businessName = business.Text("BAN_NM_X30"),
        .taxRegistrationNo = business.Text("VAT_LOSN_X9"),
        .responsiblePerson = business.Text("RESP_NM_X30"),
        .address =
            database::GetCodeDescription("CT", declaration.Text("HSN_CD")) + business.Text("BAN_ADDR_X100"),
        .period = QString("%1 年 %2 月")
                      .arg(common::gWorkPeriod.left(3).toInt())
                      .arg(common::gWorkPeriod.mid(3).toInt()),
        .invoiceCopies = common::FormatAmount(declaration.Int("USE_INVO_COPY_N10")),
        .VAT_FLG_MODE = declaration.Text("VAT_FLG_MODE"),
        .TOTAL_PAID_MK = declaration.Text("TOTAL_PAID_MK").toInt(),
        .columns = rules::LoadColumns([&](const QString& column) { return declaration.Int(column); }),
        .declarant = {{.selfFiling = business.Text("DECL_MK") == "1",
                       .name = business.Text("DECLNT"),
                       .idNumber = business.Text("DECLNT_IDN"),
                       .areaCode = business.Text("DECLNT_TEL_AREA_NO"),
                       .telephone = business.Text("DECLNT_TEL_NO"),
                       .extension = business.Text("DECLNT_TEL_EXT_NO"),
                       .registration = business.Text("DECLNT_CER")}},
    };
}

// What sets one schedule apart from the other. It is filled by position, and title, name and code
// have the same type, so swapping them would compile and print in the wrong places.
struct SchedulePaper {
    const char* title;
    const char* name;
    const char* code;
    void (*drawTable)(reports::Page&, const QRectF&, const reports::ScheduleAmount&);
    double tableHeight;
    const char* notes;
};

reports::Document ScheduleReport(const SchedulePaper& form, const ListRows& schedules) {
    reports::Document document(form.title, reports::Orientation::Landscape);
    for (const ListRow& schedule : schedules) {
        reports::Page page;
        // Taken anew for each page, because every CutTop below shortens it. Heading, table and gap
        // are cut in that order, and the notes get what remains.
        QRectF body = document.Body();
        const reports::Grid heading(page, CutTop(body, 24), {1, 2, 1}, 3);
        heading.Text({0, 0}, form.code, Style{10});
        heading.Text({0, 1}, "兼營營業人採用直接扣抵法", Style{16}.Centred());
        heading.Text({1, 1}, form.title, Style{16}.Centred());
        heading.Text({0, 2}, form.name, Style{12}.Right());
        heading.Text({2, 0}, "營業人統編：" + schedule.Text("BAN"), Style{11});
        // With several schedules for one business, each page names its kind of filing so that the
        // pages can be told apart. A single schedule goes without.
        if (schedules.size() > 1) {
            // Position 1 is the text for consolidated filing; any other value of FLG_TMS takes
            // position 0.
            const QString kind =
                common::TotalPaidTexts.at(schedule.Int("FLG_TMS") == kConsolidatedFiling ? 1 : 0);
            heading.Text({2, 1}, "【" + kind + "】", Style{11}.Centred());
        }
        heading.Text({2, 2}, PrintDateText(), Style{11}.Right());
        // The table asks for each amount by column name. The lambda refers to the current row, so
        // drawTable may use it during the call but must not keep it.
        form.drawTable(page, CutTop(body, form.tableHeight),
                       [&](const QString& column) { return common::FormatAmount(schedule.Int(column)); });
        CutTop(body, 3);
        page.Text(body, form.notes, Style{10}.Top());
        // The page is moved into the document, so nothing may be drawn on it after this.
        document.Add(std::move(page));
    }
    return document;
}

}  // namespace

// Sheets follow the order of the rows, one for each declaration.
reports::Document DeclarationCheckCopy(const SqlRow& business, const ListRows& declarations) {
    std::vector<reports::DeclarationSheet> sheets;
    for (const ListRow& declaration : declarations) {
        sheets.push_back(CheckCopyOf(business, declaration));
    }
    return reports::DeclarationForms(sheets);
}

// The notes tie the schedule to the return, where the total goes into box 51, so they must change
// along with the numbering of the boxes.
reports::Document ApportionmentReport(const ListRows& schedules) {
    return ScheduleReport(
        {"進項稅額分攤明細表", "403 附表一", "[QAVWR154]", reports::DrawApportionmentTable, 144,
         "填表說明：一、本表為403申報書之附表，係供採用直接扣抵法之兼營營業人計算得扣抵進項稅額用。\n"
         "　　　　　二、第(1)欄各列之金額，即403申報書同一代號之稅額。\n"
         "　　　　　三、得扣抵之進項稅額合計，請填入403申報書代號51。"},
        schedules);
}

// The notes carry the rates 1%, 2% and 5% as plain text, while the entry screen takes its rates
// from the database module. A change of rate therefore has to be made in this text as well.
reports::Document ForeignServicesReport(const ListRows& schedules) {
    return ScheduleReport(
        {"購買國外勞務應納營業稅額計算表", "403 附表二", "[QAVWR155]", reports::DrawForeignServicesTable, 76,
         "填表說明：一、a、d 填適用稅率1%之給付額；b、e 填適用稅率2%之給付額；c、f 填適用稅率5%之給付額。\n"
         "　　　　　二、(1)＝a＋b＋c＋d＋e＋f＋(4)，即403申報書代號74。\n"
         "　　　　　三、g＝a×1%；h＝b×2%；i＝c×5%。\n"
         "　　　　　四、j＝d×不得扣抵比例×1%；k＝e×不得扣抵比例×2%；l＝f×不得扣抵比例×5%。\n"
         "　　　　　五、(5)＝g＋h＋i＋j＋k＋l，即403申報書代號76。"},
        schedules);
}

}  // namespace declarations
