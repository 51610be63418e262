/*
 * Lays out each sheet as one landscape page by cutting the body into bands and drawing into them.
 * The helpers share no state: they hand on the page, the sheet and a rectangle, and each cut
 * shrinks that rectangle for the next step, so the order of the cuts is the layout. The form
 * decides the wording, the notes and which blocks appear, and the purpose decides the title and
 * the copy mark. When there is a receipt, its facts and stamp take the place of the empty stamp
 * area.
 */
#include "reports/forms/declaration_sheet.h"

#include "reports/forms/amount_sections.h"
#include "reports/forms/box_grid.h"
#include "reports/forms/receipt_stamp.h"

namespace reports {
namespace {

using rules::FormKind;

constexpr double kMargin = 7;
constexpr double kSideWidth = 94;
// Leaves 3.5 mm above and below the receipt stamp, which is 26 mm high: (33 - 26) / 2.
constexpr double kStampPlace = 33;
constexpr double kNoteLineMm = 3.1;

/// What differs between the three forms outside their boxes. Heights are millimetres.
struct Wording {
    const char* subtitle;
    const char* currency;
    const char* extensionMark;
    double computationHeight;
};

// Any form but 401 and 403 gets the wording of form 404, whose computation height is 0 because
// DeclarationPage draws no tax computation for it.
Wording WordingOf(FormKind form) {
    if (form == FormKind::Form401) {
        return {"(一般稅額計算----專營應稅營業人使用)", "金額單位:新臺幣元", " #", 66};
    }
    if (form == FormKind::Form403) {
        return {"(一般稅額計算─ 兼營免稅、特種稅額計算營業人使用)", "金額單位:新臺幣元", "#", 74};
    }
    return {"(專營特種稅額計算營業人使用)", "金額單位：新臺幣元", "#", 0};
}

QString TitleOf(const DeclarationSheet& sheet, bool listing) {
    return QString("營業人銷售額與稅額申報書%1(%2)")
        .arg(listing ? "清單" : "", rules::GetDeclFormName(sheet.form));
}

/// The receipt's page calls itself the declaration and says in its corner that it is the taxpayer's copy; its
/// preview, print queue and proposed PDF name say both.
QString DocumentTitleOf(const DeclarationSheet& sheet) {
    return sheet.purpose == SheetPurpose::Receipt ? TitleOf(sheet, false) + "收執聯" : TitleOf(sheet, true);
}

// Numbers the notes only when the list is complete, so the numerals follow the final order. Form
// 401 has four notes, the others two; `numerals` holds four, so a fifth note needs a fifth
// numeral.
QStringList NotesOf(FormKind form) {
    QStringList notes{
        "營業人如有依Orlet108年11月15日Orlex字第10804629000號令規定進行一次性移轉訂價調整申報營業稅，"
        "除跨境受控交易為進口貨物外，請另填報『營業稅一次性移轉訂價調整聲明書』並檢附相關證明文件，"
        "併同會計年度最後一期營業稅申報。",
        QString("納稅者如有依納稅者權利保護法第7條第8項但書規定，"
                "為重要事項陳述者，請另填報%1並檢附相關證明文件。")
            .arg(form == FormKind::Form403 ? "｢營業稅聲明事項表｣" : "「營業稅聲明事項表」")};
    if (form == FormKind::Form401) {
        notes.prepend(
            "如營業人申報當期（月）之銷售額包括有免稅、特種稅額計算銷售額者，請改用（403）申報書申報。");
        // Prepended last and so printed first; the note about form 403 becomes the second.
        notes.prepend("本申報書適用專營應稅及零稅率之營業人填報。");
    }
    const QString numerals = "一二三四";
    for (qsizetype index = 0; index < notes.size(); ++index) {
        notes[index].prepend(numerals[index] + QString("、"));
    }
    return notes;
}

void DrawMarks(Page& page, const DeclarationSheet& sheet, const QRectF& area) {
    const BoxGrid grid(page, sheet, area, {6, 17, 28, 7}, 3);
    const auto tick = [&](int row, bool ticked) { grid.Head({row, 3}, ticked ? "V" : ""); };
    grid.Head({0, 0, 3}, Stacked("註記欄"));
    grid.Head({0, 1, 1, 2}, "核 准 按 月 申 報");
    grid.Head({1, 1, 2}, "核准合併\n總繳單位");
    grid.Head({1, 2}, "總機構彙總報繳");
    grid.Head({2, 2}, "各單位分別申報");
    tick(0, sheet.VAT_FLG_MODE == "2");
    tick(1, sheet.TOTAL_PAID_MK == 1);
    tick(2, sheet.TOTAL_PAID_MK == 2);
}

void DrawHeading(Page& page, const DeclarationSheet& sheet, QRectF& body) {
    const bool isReceipt = sheet.purpose == SheetPurpose::Receipt;
    const Style value{CaptionPoints(sheet.form) + 1};
    const QRectF smallPrint = CutTop(body, 4);
    page.Text(smallPrint, sheet.leftNote, Style{8});
    page.Text(smallPrint, isReceipt ? "第二聯：收執聯" : sheet.rightNote, Style{8}.Right());

    QRectF band = CutTop(body, 16);
    const BoxGrid business(page, sheet, CutLeft(band, 78), {22, 56}, 3);
    int row = 0;
    for (const auto& [caption, text] : {std::pair{"統一編號", sheet.ban},
                                        {"營業人名稱", sheet.businessName},
                                        {"稅籍編號", sheet.taxRegistrationNo}}) {
        business.Head({row, 0}, caption);
        business.Cell({row++, 1}, text, value);
    }
    // Cut for form 404 too, which has no marks, so that the title keeps its place on all forms.
    const QRectF marks = CutRight(band, 62);
    if (sheet.form != FormKind::Form404) {
        DrawMarks(page, sheet, marks);
    }
    const Wording wording = WordingOf(sheet.form);
    page.Text(CutTop(band, 7), TitleOf(sheet, !isReceipt), Style{16}.Centred());
    page.Text(CutTop(band, 4), wording.subtitle, Style{9}.Centred());
    band.adjust(4, 0, -4, 0);
    page.Text(band, "所屬年月份：" + sheet.period, Style{10});
    page.Text(band, wording.currency, Style{9}.Right());

    // The shares 22 and 56 repeat those of the business grid above, so the columns line up. This
    // relies on the shares adding up to the width of the body in millimetres: 283 = 297 - 2 x 7.
    const BoxGrid seat(page, sheet, CutTop(body, 5.5), {22, 56, 20, 123, 30, 32}, 1);
    seat.Head({0, 0}, "負責人姓名");
    seat.Cell({0, 1}, sheet.responsiblePerson, value);
    seat.Head({0, 2}, "營業地址");
    seat.Cell({0, 3}, sheet.address, value);
    seat.Head({0, 4}, "使用發票份數");
    seat.Cell({0, 5}, sheet.invoiceCopies + " 份", value.Right());
}

// Gives the texts for columns 1 to 4 of DrawDeclarant's grid, in that order. An ID "ABCDEFGHIJ"
// becomes "ABCDEF****"; a blank one stays blank instead of showing bare asterisks.
QStringList DeclarantTexts(const Declarant& declarant, FormKind form) {
    constexpr int kShownIdCharacters = 6;
    const QString maskedId =
        declarant.idNumber.trimmed().isEmpty() ? "" : declarant.idNumber.left(kShownIdCharacters) + "****";
    QString telephone = declarant.areaCode.trimmed() + "-" + declarant.telephone.trimmed();
    if (!declarant.extension.trimmed().isEmpty()) {
        telephone += WordingOf(form).extensionMark + declarant.extension.trimmed();
    }
    // For a self-filer the last text falls on the cell that DrawDeclarant strikes out, so it must
    // be empty.
    return {declarant.name, maskedId, telephone, declarant.selfFiling ? "" : declarant.registration};
}

void DrawDeclarant(Page& page, const DeclarationSheet& sheet, const QRectF& area) {
    const BoxGrid grid(page, sheet, area, {22, 36, 34, 40, 54}, 3);
    grid.Heads({0, 0}, {"申辦情形", "姓名", "身分證統一編號", "電話", "登錄文(字)號"});
    grid.Heads({1, 0}, {"自行申報", "", "", ""});
    grid.Void({1, 4});
    grid.Heads({2, 0}, {"委任申報", "", "", "", ""});
    // Both rows already stand empty; the one that applies is drawn again with its texts. Without a
    // declarant both stay empty.
    if (sheet.declarant) {
        grid.Heads({sheet.declarant->selfFiling ? 1 : 2, 1}, DeclarantTexts(*sheet.declarant, sheet.form));
    }
}

/// The two places for stamps that form 404 keeps on its receipt. Returns the tax office's.
QRectF DrawStampPlaces(Page& page, const DeclarationSheet& sheet, const QRectF& area) {
    const BoxGrid grid(page, sheet, area, {7, 7, 80}, 2);
    grid.Heads({0, 0}, {Stacked("申報單位蓋章處"), Stacked("統一發票專用章"), ""});
    grid.Heads({1, 0}, {Stacked("核收機關及人員"), Stacked("蓋章處"), ""});
    return grid.At({1, 2});
}

// Needs `sheet.receipt` to be set, which DeclarationPage checks. `area` is a copy, so the cuts
// made here do not reach the caller.
void DrawReceipt(Page& page, const DeclarationSheet& sheet, QRectF area) {
    const ReceiptFacts& receipt = *sheet.receipt;
    page.Frame(area, kHeavyRule);
    const QRectF stampPlace = sheet.form == FormKind::Form404
                                  ? DrawStampPlaces(page, sheet, CutBottom(area, 2 * kStampPlace))
                                  : CutBottom(area, kStampPlace);
    DrawReceiptStamp(page, stampPlace, receipt.office, receipt.stampDate);
    const Grid grid(page, area.adjusted(1, 1, -1, 0), {1}, static_cast<int>(receipt.facts.size()));
    const Style style{CaptionPoints(sheet.form)};
    int row = 0;
    for (const ReceiptFacts::Fact& fact : receipt.facts) {
        // A count has a long caption and a short value; for the other facts it is the reverse.
        const bool isCount = fact.unit == "筆" || fact.unit == "件";
        QRectF line = grid.At({row++, 0});
        page.Text(CutLeft(line, line.width() * (isCount ? 0.8 : 0.35)), fact.caption, style);
        // A value without a unit stands as given: the filing time keeps its trailing blank.
        page.Text(line, fact.unit.isEmpty() ? fact.value : (fact.value + " " + fact.unit).trimmed(),
                  style.Right());
    }
}

// Row 0 of the grid holds the captions, rows 1 to 7 merge into the space for stamps, and row 8
// takes the dates.
void DrawPaperFilingArea(Page& page, const DeclarationSheet& sheet, QRectF area) {
    constexpr int kRows = 9;
    if (sheet.form == FormKind::Form404) {
        BoxGrid(page, sheet, CutTop(area, 12), {1, 1}, 1).Heads({0, 0}, {"附件", "共　　　　份"});
    }
    const BoxGrid grid(page, sheet, area, {1, 1}, kRows);
    grid.Heads({0, 0}, {"申報單位蓋章處\n(統一發票專用章)", "核收機關及人員蓋章處"});
    grid.Heads({1, 0, kRows - 2}, {"", ""});
    grid.Heads({kRows - 1, 0}, {"申報日期：　　年　月　日", "核收日期：　　年　月　日"});
}

Page DeclarationPage(const DeclarationSheet& sheet, QRectF body) {
    Page page;
    DrawHeading(page, sheet, body);

    const QStringList notes = NotesOf(sheet.form);
    // A line more than there are notes: the longest note takes two in the reduced layout.
    const double notesHeight = kNoteLineMm * static_cast<double>(notes.size() + 1) + 0.5;
    // Cut before the side column, so that the notes run across the full width. Four notes get 5 x
    // 3.1 + 0.5 = 16 mm, two get 9.8 mm.
    const BoxGrid notesGrid(page, sheet, CutBottom(body, notesHeight), {6, 277}, 1);
    notesGrid.Cell({0, 0}, Stacked("說明"), Style{7}.Centred());
    notesGrid.Cell({0, 1}, notes.join('\n'), Style{7});

    // Cut before the declarant's table, so that the side column reaches down to the notes and the
    // table stands under the amounts alone. The amounts take what is left.
    QRectF side = CutRight(body, kSideWidth);
    DrawDeclarant(page, sheet, CutBottom(body, sheet.form == FormKind::Form403 ? 12.5 : 17));
    DrawAmountSections(page, sheet, body);
    if (sheet.form != FormKind::Form404) {
        DrawTaxComputation(page, sheet, CutTop(side, WordingOf(sheet.form).computationHeight));
    }
    if (sheet.receipt) {
        DrawReceipt(page, sheet, side);
    } else {
        DrawPaperFilingArea(page, sheet, side);
    }
    return page;
}

}  // namespace

// The first sheet's form and purpose name the whole document; with no sheets, `at` throws
// std::out_of_range. Each page starts from a new body, since drawing uses one up.
Document DeclarationForms(const std::vector<DeclarationSheet>& sheets) {
    Document document(DocumentTitleOf(sheets.at(0)), Orientation::Landscape);
    for (const DeclarationSheet& sheet : sheets) {
        document.Add(DeclarationPage(sheet, document.Body(kMargin)));
    }
    return document;
}

}  // namespace reports
