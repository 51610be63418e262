/*
 * Builds the purchase form on top of the shared voucher form. The format code governs the layout:
 * ApplyFormatLayout settles the marks first, and from them and the format works out which fields
 * show, which captions and filters they carry and which tracks are on offer. Changes of month,
 * format or mark all lead there; the latter two first clear dependent fields. The tax is filled in
 * when levy type, deduction code, format and seller allow it, and a carrier number prefix is
 * offered where such numbers are accepted.
 */
#include "invoices/ui/purchase_form.h"

#include "common/identity.h"
#include "common/period.h"
#include "database/codes.h"
#include "invoices/lists/list_rows.h"
#include "invoices/purchase_checks.h"
#include "invoices/ui/purchase_notes.h"
#include "platform/prompter.h"
#include "widgets/look.h"

namespace invoices {

using namespace widgets;
using platform::Button;
using platform::SqlRow;

namespace {

// A and B share the one column SUMY_MK, so a voucher entered here carries at most one of the two
// marks.
constexpr char kSummaryMark[] = "A";
constexpr char kApportionMark[] = "B";
constexpr char kCarrierPrefix[] = "BB";
constexpr char kOtherVoucherCaption[] = "其他憑證";
constexpr char kCarrierCaption[] = "公用事業載具流水號";
constexpr char kAmountCaption[] = "*銷售金額";
constexpr char kTaxBaseCaption[] = "*營業稅稅基";
constexpr int kOtherVoucherDigits = 13;
constexpr int kNoteLines = 4;

/// Purchases cannot be blank or void.
std::vector<CodeEntry> PurchaseLevyTypes() {
    std::vector<CodeEntry> codes = CodesOfKind("M1");
    std::erase_if(codes, [](const CodeEntry& code) { return code.id == u"D" || code.id == u"F"; });
    return codes;
}

/// The grid shows carrier serial numbers in a column of their own.
GridColumn OtherVoucherColumn(const QString& title, bool carriers) {
    return {.title = title, .width = kOtherVoucherDigits, .text = [carriers](const SqlRow& row) {
                const QString number = row.Text("OTH_VOUCH_NO");
                // Format 25 with BB123 goes to the carrier column, format 22 with the same number
                // to the other; as the two columns are built with opposite flags, each number
                // shows in just one. Case is ignored, so bb123 counts too.
                const bool isCarrier = common::IsInStrArray(row.Text("FORMAT_CD"), {u"23", u"25"}) &&
                                       number.startsWith(kCarrierPrefix, Qt::CaseInsensitive);
                return isCarrier == carriers ? number : QString();
            }};
}

}  // namespace

TfrmQAVWS111B::TfrmQAVWS111B(const database::TBanRec& business)
    : VoucherForm({.title = "[QAVWS111]進項資料登錄",
                   .help = {"Buy", "進項資料檔填寫說明檔"},
                   .formatPrefix = "2",
                   .ownBanColumn = "BUYER_BAN",
                   .forcibleColumns = {"OTH_VOUCH_NO", "SELLER_BAN", "BUSI_TAX_N10", "CS_COLL_VAT_NO"},
                   .check = CheckPurchase},
                  business) {
    FieldGrid& grid = AddGroup({}, kCellsPerRow);
    AddVoucherFields(grid);
    AddMarks(grid);
    AddDirectDeduction();
    AddNotes();
    ConnectFields();
    ConnectSeller();
    // A direct deduction code belongs to a deductible purchase; this empties it in the row for
    // deduction codes other than 1 and 2, though the hidden field may still hold one.
    Panel().AfterRewriteData = [this](SqlRow& row) {
        if (!IsDeductible()) {
            row.Set("DEDU_CODE", {});
        }
    };
    OpenRows({{"FORMAT_CD"},
              {"DATA_YYMM_X5"},
              {"CREDIT_DED_CD"},
              {"INVO_TRACK"},
              {"INVO_B_NO"},
              OtherVoucherColumn("其他憑證1", false),
              OtherVoucherColumn("其他憑證2", true),
              {"SALE_AMT_N12", "銷售金額(營業稅稅基)"},
              {"BUSI_TAX_N10"},
              {"SELLER_BAN"},
              {"SUMY_COPY"},
              {"LEVY_TP"},
              {"SUMY_MK"},
              {"CS_COLL_VAT_NO"},
              {"CREATE_DATE", "資料異動日期"},
              {"PUB_INVO_MK", "公用事業發票"}});
}

void TfrmQAVWS111B::AddVoucherFields(FieldGrid& grid) {
    AddMonthAndFormat(grid, "開立年月", PurchaseFormats());

    deduction_ = grid.Add<TRDXCodeComboBox>({.name = "crdxCREDIT_DED_CD",
                                             .column = "CREDIT_DED_CD",
                                             .label = "扣抵代號",
                                             .filter = kDigits,
                                             .codes = CodesOfKind("M2"),
                                             .checkAlways = true});
    customsNumber_ = AddCustomsNumber(grid, "*海關代徵營業稅繳納證號碼");

    AddInvoiceNumber(grid);
    otherVoucher_ = grid.Add<TRDXEdit>({.name = "cedtOTH_VOUCH_NO",
                                        .column = "OTH_VOUCH_NO",
                                        .label = kOtherVoucherCaption,
                                        .filter = kSmallLettersAndDigits,
                                        .width = kOtherVoucherDigits});

    seller_ = grid.Add<TRDXEdit>(
        {.name = "cedtSELLER_BAN", .column = "SELLER_BAN", .label = "銷售人統編", .filter = kDigits});
    summaryCount_ = grid.Add<TRDXEdit>({.name = "cedtSUMY_COPY",
                                        .column = "SUMY_COPY",
                                        .label = "彙總張數",
                                        .maxLength = 4,
                                        .filter = kDigits});

    grid.NewRow();
    AddLevyType(grid, PurchaseLevyTypes());
    AddAmounts(grid);
    // The format changes these captions; the fields around them must stay where they are when it does.
    otherVoucher_->ReserveCaption(kCarrierCaption);
    amount_->ReserveCaption(kTaxBaseCaption);
}

void TfrmQAVWS111B::AddMarks(FieldGrid& grid) {
    summary_ =
        grid.Join<TRDXCheckBox>({.name = "cckbSUMY_MK", .label = "彙加註記", .checkedValue = kSummaryMark});
    apportion_ = grid.Join<TRDXCheckBox>(
        {.name = "cckbSUMY_MK_B", .label = "分攤註記", .checkedValue = kApportionMark});
    // This hidden field is the one bound to SUMY_MK. The two boxes have no column and pass their
    // value through it, so code that sets a box must bring mark_ in line.
    mark_ = grid.Join<TRDXEdit>(
        {.name = "rdxedtSUMY_MK", .column = "SUMY_MK", .label = "彙加/分攤註記", .caption = kNoCaption});
    mark_->SetShown(false);
    // The format shows and hides the marks; the fields to their left must not move when it does.
    summary_->KeepRoomWhenHidden();
    apportion_->KeepRoomWhenHidden();
}

void TfrmQAVWS111B::AddDirectDeduction() {
    // A group of its own, which only takes room for a business that may need it.
    FieldGrid& grid = AddGroup({}, kCellsPerRow);
    QSizePolicy policy = grid.sizePolicy();
    // With this set the hidden group keeps its space, so the form does not jump when the deduction
    // code changes; for other businesses the hidden group takes no space.
    policy.setRetainSizeWhenHidden(StatesDeductionUse(Business()));
    grid.setSizePolicy(policy);
    directDeduction_ = grid.Add<TRDXCodeComboBox>({.name = "crdxDEDU_CODE",
                                                   .column = "DEDU_CODE",
                                                   .label = "自動帶入直扣表代號",
                                                   .filter = kDigits,
                                                   .codes = {{"1", "專供課稅(含零稅率)營業用"},
                                                             {"2", "供課稅及免稅營業共用使用"},
                                                             {"3", "專供免稅營業使用"}},
                                                   .checkAlways = true,
                                                   .emptyIsNull = true,
                                                   .span = kCellsPerRow});
    grid.Join(PlainLabel("如欲自動帶入直扣表-附表一（進項稅額分攤明細表）功能者才需填寫", kAlertRed));
    directDeduction_->AddFollower(&grid);
}

void TfrmQAVWS111B::AddNotes() {
    AddNoteArea(kNoteLines);
    explanation_ = AddNote("mmExplanation", kNavy);
    utilityNote_ = AddNote("lbUtilityNote", kAlertRed);
    carrierNote_ = AddNote("Label_Fmt25", kNavy);
    carrierNote_->setTextFormat(Qt::RichText);
}

void TfrmQAVWS111B::ConnectFields() {
    format_->OnChange = Rule([this] { FormatChanged(); });
    month_->OnChange = Rule([this] { MonthChanged(); });
    // MonthChanged acts on a complete month only; leaving the field settles the layout for an
    // incomplete or emptied one.
    month_->OnExit = Rule([this] { ApplyFormatLayout(); });
    summary_->OnChange = Rule([this] { MarkClicked(*summary_); });
    apportion_->OnChange = Rule([this] { MarkClicked(*apportion_); });
    amount_->OnChange = Rule([this] { FillTax(); });
    deduction_->OnChange = Rule([this] {
        FillTax();
        ShowDirectDeduction();
    });
    // Levy types 2 and 3 set the tax to 0, and FillTax then does nothing, as it asks for type 1.
    levy_->OnChange = Rule([this] {
        if (LevyIs({u"2", u"3"})) {
            tax_->SetInteger(0);
        }
        FillTax();
    });
    // Typing a track means an invoice number follows, so an untouched BB goes; a longer number
    // such as BB12345678 stays.
    track_->OnChange = Rule([this] {
        if (otherVoucher_->Text() == kCarrierPrefix) {
            otherVoucher_->Clear();
        }
    });
    // The prefix is only an offer, and no condition of a query.
    otherVoucher_->OnQueryData = [](const QString& text) {
        return text == kCarrierPrefix ? QString() : text;
    };
    // No certificate has the digit 1 in third place, so it cannot be typed there.
    customsNumber_->OnChange = Rule([this] {
        if (customsNumber_->cursorPosition() == 3 && customsNumber_->Text().at(2) == u'1') {
            customsNumber_->backspace();
        }
    });
}

void TfrmQAVWS111B::ConnectSeller() {
    seller_->Spec().check = [this](const QString& seller) {
        if (seller.trimmed().isEmpty() || seller.trimmed().size() >= common::kBanLength) {
            return CheckResult();
        }
        platform::MsgError("[銷售人統編]有誤，請再次確認！");
        seller_->Focus();
        return CheckResult::Refused();
    };
    seller_->OnExit = [this] {
        if (seller_->Text() == Ban() &&
            platform::MsgCustom({.text = database::GetErrorText("ERR2113"),
                                 .kind = platform::MessageKind::Error,
                                 .buttons = {Button::Yes, Button::No}}) == Button::Yes) {
            seller_->Focus();
        }
    };
}

// ShowMarks comes first because summary_ is read below. Format 22 with the summary mark, for
// example, hides track, number and seller and shows the count and the other voucher; format 28
// shows the customs number instead of track, number and seller and captions the amount as a tax
// base.
void TfrmQAVWS111B::ApplyFormatLayout() {
    ShowMarks();
    const bool customs = FormatIs({u"28", u"29"});
    const bool summed = summary_->isChecked();
    const bool hasInvoice = !customs && !(summed && FormatIs({u"22"}));
    track_->ShowOrClear(hasInvoice);
    number_->ShowOrClear(hasInvoice);
    customsNumber_->ShowOrClear(customs);
    summaryCount_->ShowOrClear(summed);
    seller_->ShowOrClear(!customs && !summed);
    otherVoucher_->ShowOrClear(FormatIs({u"22", u"24", u"27"}) || TakesCarrier());
    otherVoucher_->SetCaption(TakesCarrier() ? kCarrierCaption : kOtherVoucherCaption);
    otherVoucher_->Spec().filter = TakesCarrier() ? kCapitalsAndDigits : kSmallLettersAndDigits;
    amount_->SetCaption(customs ? kTaxBaseCaption : kAmountCaption);
    track_->Offer(PurchaseTracks(format_->Text(), month_->Text()));
    ShowDirectDeduction();
    ShowNotes();
}

// Brings boxes and mark_ into agreement. Formats 26 and 27 force A with the box locked; 25 keeps A
// or B; 21 hides both boxes, which empties mark_. The last line must follow both ShowOrClear
// calls, or a mark that the format does not allow would be kept.
void TfrmQAVWS111B::ShowMarks() {
    const bool alwaysSummed = FormatIs({u"26", u"27"});
    summary_->SetText(alwaysSummed ? kSummaryMark : mark_->Text());
    summary_->SetEnabled(!alwaysSummed);
    summary_->ShowOrClear(!FormatIs({u"21", u"23", u"24", u"28", u"29"}));
    apportion_->SetText(mark_->Text());
    apportion_->ShowOrClear(FormatIs({u"25"}));
    mark_->SetText(summary_->Text() + apportion_->Text());
}

// Only hides the field, so a code chosen earlier returns when the purchase becomes deductible
// again; AfterRewriteData keeps it out of the row meanwhile.
void TfrmQAVWS111B::ShowDirectDeduction() {
    directDeduction_->SetShown(StatesDeductionUse(Business()) && IsDeductible());
}

void TfrmQAVWS111B::ShowNotes() {
    SetNote(*explanation_, FormatExplanation(format_->Text(), mark_->Text()));
    SetNote(*utilityNote_, UtilityHint(format_->Text(), month_->Text()));
    const QString carrierHint =
        QString(
            "如選擇登錄載具流水號，<font color='%1'>開立年月</font>請登錄載具號碼前5位之<font "
            "color='%1'>年期別。</font>")
            .arg(kAlertRed.name());
    SetNote(*carrierNote_, TakesCarrier() ? carrierHint : QString());
}

void TfrmQAVWS111B::FormatChanged() {
    // mark_ is cleared before the layout runs, as ShowMarks would otherwise carry the old format's
    // mark over. The prefix comes last because it needs empty number fields.
    Clear({track_, number_, otherVoucher_, customsNumber_, summaryCount_, seller_, levy_, amount_, tax_,
           mark_});
    ApplyFormatLayout();
    OfferCarrierPrefix();
}

void TfrmQAVWS111B::MonthChanged() {
    // A month that is half typed must not yet take a carrier number away.
    if (month_->Text().size() == common::kPeriodLength) {
        ApplyFormatLayout();
        OfferCarrierPrefix();
    }
}

// The clicked box alone sets mark_, and ShowMarks then loads both boxes from it: ticking B while A
// is set leaves B only, and unticking leaves none.
void TfrmQAVWS111B::MarkClicked(const TRDXCheckBox& box) {
    mark_->SetText(box.Text());
    Clear({seller_, summaryCount_});
    ApplyFormatLayout();
}

// Offered only while all three number fields are empty, so nothing typed is overwritten.
void TfrmQAVWS111B::OfferCarrierPrefix() {
    if (TakesCarrier() && (otherVoucher_->Text() + track_->Text() + number_->Text()).isEmpty()) {
        otherVoucher_->SetText(kCarrierPrefix);
    }
}

// Summary and customs vouchers have no seller number, as the layout empties that field, so their
// tax is not filled in here; nor is it for formats 22 and 24.
void TfrmQAVWS111B::FillTax() {
    if (LevyIs({u"1"}) && IsDeductible() && !FormatIs({u"22", u"24"}) && !seller_->Text().isEmpty()) {
        ComputeTax();
    }
}

// Format, month, deduction code and mark stay for the next voucher of the same kind. The prefix is
// offered after the clearing, which makes its fields empty.
void TfrmQAVWS111B::PrepareNextVoucher() {
    Clear({track_, number_, otherVoucher_, customsNumber_, summaryCount_, seller_, levy_, amount_, tax_,
           directDeduction_});
    OfferCarrierPrefix();
    (customsNumber_->IsShown() ? customsNumber_ : FieldOf("INVO_TRACK"))->Focus();
}

// Leads to a field the user can see: mark_ is hidden, so the summary box answers for its column,
// and when the track is hidden the other voucher number stands in for it.
DataControl* TfrmQAVWS111B::FieldOf(const QString& column) const {
    if (column == u"SUMY_MK") {
        return summary_;
    }
    return column == u"INVO_TRACK" && !track_->IsShown() ? otherVoucher_ : VoucherForm::FieldOf(column);
}

bool TfrmQAVWS111B::IsDeductible() const {
    return common::IsInStrArray(deduction_->Text(), {u"1", u"2"});
}

// The answer can change with the month as well as the format, which is why MonthChanged runs the
// layout again.
bool TfrmQAVWS111B::TakesCarrier() const {
    return TakesCarrierNumber(format_->Text(), month_->Text());
}

}  // namespace invoices
