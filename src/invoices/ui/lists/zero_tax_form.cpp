/*
 * Builds the entry form for zero-rate sales and keeps two running totals beside it, one for sales
 * through customs and one for the rest. Opening the form surveys the list once, renumbers it,
 * takes the totals from the survey and then loads the rows. Afterwards the fields steer one
 * another: format and month decide the invoice fields and the tracks offered, the clearance
 * decides which pair of evidence fields shows, and the ground presets a document name and governs
 * whether the date may be blank. A save or delete prepares new totals that count only once it has
 * succeeded.
 */
#include "invoices/ui/lists/zero_tax_form.h"

#include "common/period.h"
#include "common/text.h"
#include "platform/prompter.h"
#include "rules/zero_tax_fields.h"
#include "widgets/dialog.h"
#include "widgets/guard.h"
#include "widgets/look.h"

namespace invoices {

using namespace widgets;
using common::IsInStrArray;

namespace {

constexpr int kCellsPerRow = 4;
constexpr int kAmountDigits = 12;
constexpr int kDocumentNameLength = 20;
constexpr QStringView kWithoutInvoice = u"36";
constexpr TextFilter kNarrowText{kAllTextTypes, TRDXUseBig5Type::cubNo};
constexpr TextFilter kNarrowCapitals{kAllTextTypes & ~ceftLowerCase, TRDXUseBig5Type::cubNo};

constexpr char kTransferPricingNotice[] =
    "本筆資料如屬依Orlet108年11月15日Orlex字第10804629000號令規定進行一次性移轉訂價調整申報營業稅者，"
    "請於「證明文件名稱」欄位填註「一次性移轉訂價調整」文字。";
constexpr char kTransportNotice[] =
    "外銷方式為\"5\"者，所輸入之證明文件號碼欄不等於提單號碼，仍須檢具『載運國外\r\n"
    "客貨收入清單』或『營業人載運國外客貨收入及申報適用零稅率銷售額清單』證明\r\n"
    "文件，俾供稽徵機關審核。";

// Narrows the sales formats to four codes. The test looks at the code alone, so several entries
// that share a code all stay.
VoucherFormats ZeroRateFormats() {
    VoucherFormats formats = SalesFormats();
    std::erase_if(formats, [](const VoucherFormat& format) {
        return !IsInStrArray(format.code, {u"31", u"32", u"35", kWithoutInvoice});
    });
    return formats;
}

CheckResult CheckGround(const QString& ground) {
    return common::IsDigits(ground) && ground != u"0" ? "" : "[適用零稅率規定]資料錯誤,請重新輸入!";
}

}  // namespace

TQAVWS181_f::TQAVWS181_f(rules::RuleContext context)
    : ListForm({.title = "(QAVWS181)零稅率銷售額清單登錄",
                .help = {"Ztx", "零稅率資料檔填寫說明檔"},
                .countCaption = "零稅率總筆數"},
               std::move(context)) {
    FieldGrid& grid = AddGroup({}, kCellsPerRow);
    AddInvoiceFields(grid);
    AddSaleFields(grid);
    AddEvidenceFields(grid);
    AddAmountFields(grid);
    AddNote(kTransferPricingNotice, kAlertRed);
    AddGrid({{"EXPORT_MODE"},
             {"FORMAT_CD"},
             {"INVO_YM"},
             {"INVO_TRACK"},
             {"INVO_NO"},
             {"BUYER_NM"},
             {"BUYER_BAN"},
             {"GDSV_NM"},
             {"GDSV_QTY"},
             {"PCTS_MODE"},
             {"BILL_OF_SIGHT_TP"},
             {"BILL_OF_SIGHT_NO"},
             {"CERT_DOCU_NM"},
             {"CERT_DOCU_NO"},
             {"ZTX_S_AMT"},
             {"FGN_EXCH_DATE"},
             {"REMARK"}});

    Panel().AfterAppend = [this] { StartNextRow(); };
    Panel().DoDBQuery = [this] {
        OpenRows(kZeroTaxTable, {"CREATE_DATE", "ITEM_NO"});
        return RunQuery();
    };
    // One survey feeds the renumbering, the opening totals and the loading. The renumbering comes
    // before OpenRows, which goes by ITEM_NO.
    const ZeroTaxSurvey survey = SurveyZeroTaxList(Context());
    RenumberItemNo(survey, Context());
    KeepTotals(survey.totals);
    OpenRows(kZeroTaxTable, {"ITEM_NO"}, survey.rows);
}

Verdict TQAVWS181_f::CheckEntry(bool isNew) {
    // Takes the focus from the field being edited, so that its exit handler has run before the row
    // is read.
    format_->Focus();
    return CheckZeroTaxRow(Panel().EnteredRow(), isNew, Context());
}

void TQAVWS181_f::Stamp(platform::SqlRow& row, bool isNew) {
    StampListRow(row, Context());
    // Next() is called for a new row alone; a changed row keeps the number it has.
    if (isNew) {
        row.Set("ITEM_NO", itemNumbers_.Next());
    }
}

// The format entry is picked first because ShowInvoiceFields then reads it to offer tracks.
// ShowEvidenceFields is used rather than ClearanceChanged, which would empty fields of the row
// just displayed.
void TQAVWS181_f::ShowFields() {
    SelectInvoiceType();
    ShowInvoiceFields();
    ShowEvidenceFields();
}

void TQAVWS181_f::AddInvoiceFields(FieldGrid& grid) {
    format_ = FormatBox::AddTo(grid, ZeroRateFormats(), 2);
    format_->setObjectName("cbFORMAT_CD");
    format_->Spec().required = false;  // Imported rows have none.
    month_ = grid.Add<TRDXMaskEdit>(
        {.name = "edINVO_YM", .column = "INVO_YM", .label = "開立年月", .mask = kListMonthMask});
    grid.NewRow();
    track_ = TrackBox::AddTo(grid);
    track_->setObjectName("cbINVO_TRACK");
    number_ = grid.Add<TRDXEdit>(
        {.name = "edINVO_NO", .column = "INVO_NO", .label = "發票號碼", .filter = kDigits});
    grid.NewRow();
    format_->OnChange = [this] { ShowInvoiceFields(); };
    month_->OnChange = [this] { ResetTrackList(); };
}

void TQAVWS181_f::AddSaleFields(FieldGrid& grid) {
    grid.Add<TRDXEdit>({.name = "edBUYER_NM", .column = "BUYER_NM", .label = "買受人名稱", .span = 2});
    auto* buyer = grid.Add<TRDXEdit>(
        {.name = "edBUYER_BAN", .column = "BUYER_BAN", .label = "買受人統一編號", .filter = kNarrowText});
    grid.Add<TRDXEdit>({.name = "edGDSV_NM", .column = "GDSV_NM", .label = "貨物、勞務名稱", .span = 2});
    grid.Add<TRDXEdit>({.name = "edGDSV_QTY", .column = "GDSV_QTY", .label = "貨物、勞務數量"});
    // The field is emptied before the message appears, so losing the focus to the message box does
    // not find the zeros again.
    buyer->OnExit = [buyer] {
        if (buyer->Text() == u"00000000") {
            buyer->Clear();
            buyer->Focus();
            platform::MsgError("統一編號不得為八個零");
        }
    };
}

void TQAVWS181_f::AddEvidenceFields(FieldGrid& grid) {
    ground_ = grid.Add<TRDXCodeComboBox>({.name = "cbEXPORT_MODE",
                                          .column = "EXPORT_MODE",
                                          .label = "適用零稅率規定",
                                          .codes = CodesOfKind("XP"),
                                          .mustInCodes = false,
                                          .checkAlways = true,
                                          .span = 2,
                                          .check = CheckGround});
    std::vector<CodeEntry> clearances = CodesOfKind("TC");
    std::ranges::sort(clearances, std::greater(), &CodeEntry::id);
    clearance_ = grid.Add<TRDXCodeComboBox>(
        {.name = "cbPCTS_MODE", .column = "PCTS_MODE", .label = "通關方式", .codes = clearances});
    documentName_ = grid.Add<TRDXEdit>({.name = "edCERT_DOCU_NM",
                                        .column = "CERT_DOCU_NM",
                                        .label = "證明文件名稱",
                                        .maxLength = kDocumentNameLength,
                                        .span = 2});
    documentNo_ =
        grid.Add<TRDXEdit>({.name = "edCERT_DOCU_NO", .column = "CERT_DOCU_NO", .label = "證明文件號碼"});
    grid.NewRow();
    declarationType_ = grid.Add<TRDXEdit>({.name = "edBILL_OF_SIGHT_TP",
                                           .column = "BILL_OF_SIGHT_TP",
                                           .label = "報單類別",
                                           .filter = kNarrowCapitals});
    declarationNo_ = grid.Add<TRDXMaskEdit>({.name = "edBILL_OF_SIGHT_NO",
                                             .column = "BILL_OF_SIGHT_NO",
                                             .label = "報單號碼",
                                             .mask = "!>LL/CC/00AAAAAAAA",
                                             .span = kCellsPerRow - 1});
    auto* clear = Named<QPushButton>("Button1", "清除報單號碼");
    // Without this a click would pull the focus from the field being edited and set off its exit
    // handler.
    clear->setFocusPolicy(Qt::NoFocus);
    OnClick(clear, [this] { declarationNo_->Clear(); });
    // Button and hint belong to the declaration number and are tied to it as followers, so they
    // show and hide with it.
    for (QWidget* follower : std::initializer_list<QWidget*>{
             clear, PlainLabel("關別／轉運關別／年度、報關箱號、流水號", kHintGrey)}) {
        grid.Join(follower);
        declarationNo_->AddFollower(follower);
    }
    ground_->OnChange = [this] { GroundChanged(); };
    clearance_->OnChange = [this] { ClearanceChanged(); };
}

void TQAVWS181_f::AddAmountFields(FieldGrid& grid) {
    grid.Add<TRDXEdit>({.name = "edZTX_S_AMT",
                        .column = "ZTX_S_AMT",
                        .label = "金額(元)",
                        .maxLength = kAmountDigits,
                        .filter = kDigits,
                        .money = true});
    // The check is a lambda on this form, since the verdict depends on ground_ as well as on the
    // date; checkAlways is set because a blank date needs a verdict too.
    grid.Add<TRDXMaskEdit>({.name = "edFGN_EXCH_DATE",
                            .column = "FGN_EXCH_DATE",
                            .label = "輸出或結匯日",
                            .mask = kListDateMask,
                            .checkAlways = true,
                            .check = [this](const QString& date) { return CheckExportDate(date); }});
    grid.Add<TRDXEdit>({.name = "edREMARK", .column = "REMARK", .label = "備註", .span = 2});
}

/// The list is summed once; from then on the totals follow each change that has been committed.
void TQAVWS181_f::KeepTotals(const CustomsTotals& opening) {
    throughCustoms_ = AddReadout("經海關合計", "Panel2");
    withoutCustoms_ = AddReadout("非經海關合計", "Panel3");
    totals_ = opening;
    ShowCustomsTotals();

    // totals_ stays untouched here because the save can still fail. Changing a row from 300 to 500
    // with a total of 1000 makes 1000 + 500 - 300 = 1200 pending; after a failure the next attempt
    // starts from 1000 again.
    Panel().AfterPost = [this](const platform::SqlRow& row, bool isNew) {
        pendingTotals_ = totals_;
        pendingTotals_.Add(row);
        // Relies on Current() still holding the row as it was before the change.
        if (!isNew) {
            pendingTotals_.Remove(Panel().Rows().Current());
        }
    };
    Panel().OnDeleteRow = [this](const platform::SqlRow& row) {
        pendingTotals_ = totals_;
        pendingTotals_.Remove(row);
    };
    Panel().OnActionSuccess = [this](TRDXStateType state) {
        using enum TRDXStateType;
        // Other states do not prepare pendingTotals_, so it may be left over from an earlier
        // attempt and must not be taken over.
        if (state == csttAppend || state == csttUpdate || state == csttDelete) {
            totals_ = pendingTotals_;
            ShowCustomsTotals();
        }
        ReportSuccess(state);
    };
}

void TQAVWS181_f::ShowInvoiceFields() {
    // An imported row with an empty format counts as having an invoice, so its fields stay
    // visible.
    const bool hasInvoice = format_->Text() != kWithoutInvoice;
    for (DataControl* control : std::initializer_list<DataControl*>{month_, track_, number_}) {
        control->ShowOrClear(hasInvoice);
    }
    ResetTrackList();
}

void TQAVWS181_f::ResetTrackList() {
    track_->Offer(SalesTracks(format_->Format(), month_->Text()));
}

/// A row stores only its format code; its track tells which of that code's entries is meant.
void TQAVWS181_f::SelectInvoiceType() {
    format_->SelectTag(InvoiceTypeOfTrack(format_->Text(), track_->Text(), month_->Text(), {}));
}

// Only shows or hides and does not clear, so it can run for each displayed row. A clearance that
// is neither of the two hides all four fields.
void TQAVWS181_f::ShowEvidenceFields() {
    documentName_->SetShown(clearance_->Text() == kListedWithoutCustoms);
    documentNo_->SetShown(clearance_->Text() == kListedWithoutCustoms);
    declarationType_->SetShown(clearance_->Text() == kListedThroughCustoms);
    declarationNo_->SetShown(clearance_->Text() == kListedThroughCustoms);
}

// Drops the evidence of the other way of clearance. Any value but kListedWithoutCustoms, a blank
// one included, empties the document name and number.
void TQAVWS181_f::ClearanceChanged() {
    ShowEvidenceFields();
    if (clearance_->Text() == kListedWithoutCustoms) {
        declarationType_->Clear();
        declarationNo_->Clear();
    } else {
        documentName_->Clear();
        documentNo_->Clear();
    }
}

void TQAVWS181_f::GroundChanged() {
    static const QHash<QString, QString> kDocumentOfGround = {{"8", "銷售契約及出口報單"},
                                                              {"9", "銷售契約及進口證明文件"}};
    if (ground_->Text() == u"5") {
        platform::ShowMessage(kTransportNotice);
    } else {
        // value() gives an empty string for a ground outside the table, so moving from 8 to 1
        // wipes the document name; ground 5 shows its notice and leaves the name alone.
        documentName_->SetText(kDocumentOfGround.value(ground_->Text()));
    }
}

CheckResult TQAVWS181_f::CheckExportDate(const QString& date) const {
    const bool blank = common::IsBlank(date);
    if (blank && ground_->Text() == u"8") {
        platform::MsgWarning("\"輸出或結匯日\"未填寫!");
    }
    // A blank date passes for grounds 4, 8 and 9 only, with a warning under 8. A filled one is
    // judged by its leading period part alone; what follows plays no role.
    const bool passes = blank ? IsInStrArray(ground_->Text(), {u"4", u"8", u"9"})
                              : rules::Check_YYY_MM(date.left(common::kPeriodLength), Context());
    return passes ? "" : "\"輸出或結匯日\"不在所屬年月之範圍,請重新輸入!";
}

// Shows totals_ and not pendingTotals_, so the labels do not run ahead of what was committed.
void TQAVWS181_f::ShowCustomsTotals() {
    throughCustoms_->setText(WithThousands(QString::number(totals_.trCustomhouse)));
    withoutCustoms_->setText(WithThousands(QString::number(totals_.non_trCustomhouse)));
}

}  // namespace invoices
