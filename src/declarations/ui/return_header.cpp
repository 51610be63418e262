/*
 * Builds the block at the top of a return, a grid of headings with values beside them, and the
 * label with the notes on two statements. The constructor gives each value label an object name,
 * and the fill methods find it again by that name, so both places must spell it alike. Show fills
 * the whole block and goes through ShowApplicant, which can also run alone for the business part.
 * The ticks only display loaded data.
 */
#include "declarations/ui/return_header.h"

#include "common/identity.h"
#include "database/codes.h"
#include "declarations/entry_prompts.h"
#include "platform/prompter.h"
#include "widgets/guard.h"
#include "widgets/look.h"
#include "widgets/web_links.h"

namespace declarations {
namespace {

/// The column is a 32-bit integer.
constexpr int kInvoiceCopiesLength = 9;
constexpr int kNotePixels = 11;

// Sets tick, weight and colour together on each call, so a mark that loses its tick also loses the
// bold black look of the business shown before.
void ShowMark(QCheckBox& mark, bool checked) {
    mark.setChecked(checked);
    QFont font = mark.font();
    font.setBold(checked);
    mark.setFont(font);
    widgets::SetTextColor(mark, checked ? QColor(Qt::black) : widgets::kHintGrey);
}

}  // namespace

ReturnHeader::ReturnHeader(QWidget* parent) : RuledGrid(parent) {
    // The even columns hold the headings and get no share, so they stay as narrow as their texts;
    // the value columns divide the spare width 3:4:4:3.
    SetWidths({0, 3, 0, 4, 0, 4, 0, 3});
    AddHeading({0, 0}, "統一編號");
    QHBoxLayout& banCell = AddCell({0, 1});
    ban_ = new widgets::TRDXEdit(
        {.name = "EdtBAN", .label = "統一編號", .maxLength = common::kBanLength, .filter = widgets::kDigits},
        banCell.parentWidget());
    ban_->setFrame(false);
    banCell.addWidget(ban_, 0, Qt::AlignLeft);
    AddFact({0, 2, 1, 3}, "營業人名稱", "BAN_NM_X30");
    AddFact({0, 6}, "所屬年月份", "mskGDATAYM");

    AddFact({1, 0}, "稅籍編號", "VAT_LOSN_X9");
    AddFact({1, 2, 1, 3}, "營業地址", "BAN_ADDR_X100");
    AddFact({1, 6}, "負責人姓名", "RESP_NM_X30");

    AddFact({2, 0}, "申辦情形", "DECL_MK");
    AddFact({2, 2}, "姓名", "DECLNT");
    AddFact({2, 4}, "身分證統一編號", "DECLNT_IDN");
    AddFact({2, 6}, "電話", "DECLNT_TEL");

    AddHeading({3, 0}, "使用發票份數")->setWordWrap(false);
    copies_ = AddBox({3, 1}, {.name = "cedtUSE_INVO_COPY_N10",
                              .label = "使用發票份數",
                              .maxLength = kInvoiceCopiesLength,
                              .filter = widgets::kDigits,
                              .checkAlways = true});
    AddHeading({3, 2}, "註記欄");
    AddMarks({3, 3, 1, 3});
    AddFact({3, 6}, "登錄文（字）號", "DECLNT_CER");

    // The period is filled once, here; neither Show nor ShowApplicant touches it.
    SetFact("mskGDATAYM", WorkPeriodText());
}

// The span in `cell` belongs to the value alone: {0, 2, 1, 3} puts the heading in column 2 and
// stretches the value over columns 3 to 5.
void ReturnHeader::AddFact(const Cell& cell, const QString& caption, const QString& name) {
    AddHeading({cell.row, cell.column}, caption)->setWordWrap(false);
    AddValue({cell.row, cell.column + 1, cell.rows, cell.columns}, name);
}

// `name` must be one that the constructor gave to AddFact, because the label found is used at
// once.
void ReturnHeader::SetFact(const QString& name, const QString& text) {
    findChild<QLabel*>(name)->setText(text);
}

void ReturnHeader::AddMarks(const Cell& cell) {
    QHBoxLayout& marks = AddCell(cell);
    const auto add = [&marks](const QString& name, const QString& caption) {
        auto* mark = new QCheckBox(caption, marks.parentWidget());
        mark->setObjectName(name);
        // Without focus and mouse events the user cannot change a mark, yet it is not greyed out
        // as a disabled box would be.
        mark->setFocusPolicy(Qt::NoFocus);
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        marks.addWidget(mark);
        return mark;
    };
    monthly_ = add("VAT_FLG_MODE", "核准按月申報");
    consolidated_ = add("CheckBox1", "總機構彙總報繳");
    separate_ = add("CheckBox2", "各單位分別申報");
}

void ReturnHeader::ShowApplicant(const platform::SqlRow& applicant) {
    // A column that the row lacks reads as blank, so a row without columns clears the facts and
    // unticks the monthly mark.
    const auto text = [&applicant](const char* column) {
        return applicant.Has(column) ? applicant.Text(column).trimmed() : QString();
    };
    // These database columns double as the object names of their labels.
    for (const char* column : {"BAN_NM_X30", "VAT_LOSN_X9", "RESP_NM_X30"}) {
        SetFact(column, text(column));
    }
    // The county's name goes in front of the address; when its code is not found, the address
    // stands alone.
    const std::optional<database::CodeRow> county = database::FindCode("CT", text("HSN_CD"));
    SetFact("BAN_ADDR_X100", (county ? county->DESCRIPTION : QString()) + text("BAN_ADDR_X100"));
    ShowMark(*monthly_, text("VAT_FLG_MODE") == "2");
}

void ReturnHeader::Show(const TaxReturn& form) {
    // A form that is not loaded passes an empty row, which wipes the previous business from the
    // labels.
    ShowApplicant(form.IsLoaded() ? form.Applicant() : platform::SqlRow());

    const ReturnDeclarant& declarant = form.Declarant();
    SetFact("DECL_MK", declarant.FilingText());
    SetFact("DECLNT", declarant.DECLNT);
    SetFact("DECLNT_IDN", declarant.DECLNT_IDN);
    SetFact("DECLNT_TEL", declarant.PhoneText());
    SetFact("DECLNT_CER", declarant.DECLNT_CER);

    // These two marks come from the form and not from the applicant's row, so ShowApplicant alone
    // leaves them as they were.
    ShowMark(*consolidated_, form.IsConsolidated());
    ShowMark(*separate_, form.Mode() == rules::PaidMode::Separate);
}

QWidget* MakeStatementNotes(QWidget* parent) {
    // A link's target is its key in the settings.
    auto* notes = new QLabel(
        "1.營業人如有依Orlet108年11月15日Orlex字第10804629000號令規定進行一次性移轉訂價調整申報營業稅，"
        "除跨境受控交易為進口貨物外，請另填報「營業稅一次性移轉訂價調整聲明書"
        "<a href=\"TransferPricingStatement\">（下載）</a>」 "
        "並檢附相關證明文件，併同會計年度最後一期營業稅申報。<br>"
        "2.納稅者如有依納稅者權利保護法第7條第8項但書規定，為重要事項陳述者，請另填報「營業稅聲明事項表"
        "<a href=\"ImportantMattersStatement\">（下載）</a>」並檢附相關證明文件。",
        parent);
    notes->setObjectName("lbStatementNotes");
    notes->setTextFormat(Qt::RichText);
    notes->setWordWrap(true);
    QFont font = notes->font();
    font.setPixelSize(kNotePixels);
    notes->setFont(font);
    widgets::SetTextColor(*notes, widgets::kHintGrey);
    // The label hands over the clicked link's href, such as TransferPricingStatement, as `key`.
    // The page opens only once the user has confirmed.
    QObject::connect(notes, &QLabel::linkActivated, notes, [](const QString& key) {
        widgets::RunGuarded([&key] {
            if (platform::MsgOkCancel("將開啟網頁瀏覽器(連結至Orlet稅務入口網)，請確認網路連外線路正常。")) {
                widgets::OpenLink(key);
            }
        });
    });
    return notes;
}

}  // namespace declarations
