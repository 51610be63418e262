/*
 * Builds the sales side of voucher entry and decides which fields a sale shows, which are emptied
 * and when the tax is computed. The format code selects a set of field flags, which the summary
 * mark and the levy type then narrow. ApplyFormatLayout works through the format, hands over to
 * ApplyLevyLayout, and that ends in ShowExplanation. The field hooks are wrapped in Rule, so a
 * value set by one does not start another; each handler must call the follow-up steps it needs.
 * Posts and deletions of zero-rated rows are remembered until the window closes.
 */
#include "invoices/ui/sales_form.h"

#include <map>

#include "common/text.h"
#include "database/codes.h"
#include "invoices/blank_invoices.h"
#include "invoices/sales_checks.h"
#include "invoices/ui/invoice_book_form.h"
#include "platform/prompter.h"
#include "widgets/dialog.h"
#include "widgets/guard.h"
#include "widgets/look.h"

namespace invoices {

using namespace widgets;
using platform::SqlRow;

namespace {

constexpr QStringView kElectronicInvoiceType = u"7";

/// The fields that only some formats have.
enum Fields : unsigned {
    // Each value is a separate bit, so that a format's fields can be joined with | and tested with
    // &. A new field needs the next unused power of two.
    kInvoice = 1,
    kOtherVoucher = 2,
    kBuyer = 4,
    kTax = 8,
    kSummary = 16,
    kSpecialRate = 32,  ///< On a taxable sale.
    kCustomsMode = 64,  ///< On a zero-rated sale.
};

// Gives 0 for an unknown or half-typed code, which callers use as the sign that no format is
// chosen. Format 31 gives 1 + 4 + 8 + 16 + 64 = 93, and 93 & kOtherVoucher is 0, so it has no
// other-voucher field.
unsigned FieldsOf(const QString& format) {
    static const std::map<QString, unsigned> kFields = {
        {"31", kInvoice | kBuyer | kTax | kSummary | kCustomsMode},
        {"32", kInvoice | kSummary | kCustomsMode},
        {"33", kInvoice | kBuyer | kTax},
        {"34", kInvoice | kOtherVoucher | kBuyer | kTax},
        {"35", kInvoice | kBuyer | kTax | kSummary | kCustomsMode},
        {"36", kOtherVoucher | kBuyer | kTax | kSummary | kCustomsMode},
        {"37", kInvoice | kOtherVoucher | kBuyer | kSpecialRate | kCustomsMode},
        {"38", kInvoice | kOtherVoucher | kBuyer | kSpecialRate | kCustomsMode},
    };
    const auto found = kFields.find(format);
    return found == kFields.end() ? 0 : found->second;
}

bool Has(const QString& format, Fields field) {
    return (FieldsOf(format) & field) != 0;
}

/// Rate 7 is for the sales of banks and insurers up to June 2014, so only returns can still have it.
/// Without it, rate 6 need not say from when it applies.
std::vector<CodeEntry> SpecialRatesOf(const QString& format, std::vector<CodeEntry> rates) {
    const bool isSale = format == u"37";
    // The ids are compared as text, which works because they are compared with single digits. For
    // format 37, 7 is greater than 6 and goes; for any other format 7 stays. The list is a copy,
    // so the full set is still there when the format changes back.
    std::erase_if(rates, [isSale](const CodeEntry& rate) { return rate.id > (isSale ? u"6" : u"7"); });
    for (CodeEntry& rate : rates) {
        if (isSale && rate.id == u"6") {
            // Keeps the name up to its first half-width parenthesis; a name without one is kept
            // whole and only gains the full stop.
            rate.name = rate.name.section(u'(', 0, 0) + "。";
        }
    }
    return rates;
}

QString SummaryExplanation(const VoucherFormat& format) {
    if (format.code == u"32") {
        return "二聯式收銀機統一發票銷項資料可依人工填寫明細表方式申報。";
    }
    if (format.code == u"36") {
        return "銷項免用統一發票可按月彙總登錄";
    }
    const QString invoices = format.invoiceType == kElectronicInvoiceType
                                 ? "一般稅額計算之電子發票"
                                 : "電子計算機或三聯式收銀機統一發票";
    return invoices + "開立予非營業人之連續發票號碼銷項資料准予彙加申報。";
}

bool IsZeroRated(const SqlRow& row) {
    return row.Text("LEVY_TP") == u"2";
}

}  // namespace

TfrmQAVWS121B::TfrmQAVWS121B(const database::TBanRec& business)
    : VoucherForm({.title = "[QAVWS121]銷項資料登錄",
                   .help = {"Sale", "銷項資料檔填寫說明檔"},
                   .formatPrefix = "3",
                   .ownBanColumn = "SELLER_BAN",
                   .forcibleColumns = {"OTH_VOUCH_NO", "BUYER_BAN", "BUSI_TAX_N10"},
                   .check = CheckSale},
                  business) {
    // The order counts: ConnectFields dereferences the controls that AddFields creates, and the
    // row hooks are in place before OpenRows loads the first rows.
    AddFields();
    AddBlankInvoiceButton();
    ConnectFields();
    ConnectRows();
    OpenRows({{"DATA_YYMM_X5"},
              {"FORMAT_CD"},
              {"INVO_TRACK"},
              {"INVO_B_NO", "發票起號"},
              {"INVO_E_NO"},
              {"OTH_VOUCH_NO"},
              {"BUYER_BAN"},
              {"SALE_AMT_N12"},
              {"BUSI_TAX_N10"},
              {"LEVY_TP"},
              {"SP_TAX_RATE"},
              {"SUMY_MK"},
              {"PCTS_MODE"},
              {"CREATE_DATE", "資料異動日期"}});
    // This must follow OpenRows, which creates the strip that the button is inserted into.
    AddDebugTool("購買發票維護", "btnBooks", [this] { TFrmQAVWS123(Business()).ShowModal(); });
}

void TfrmQAVWS121B::AddFields() {
    FieldGrid& grid = AddGroup({}, kCellsPerRow);
    AddMonthAndFormat(grid, "開立年月份", SalesFormats());
    summary_ = grid.Join<TRDXCheckBox>({.column = "SUMY_MK", .label = "彙加註記", .checkedValue = "A"});

    AddInvoiceNumber(grid);
    endNumber_ = grid.Join<TRDXEdit>({.column = "INVO_E_NO", .label = "發票訖號", .filter = kDigits});
    otherVoucher_ = grid.Add<TRDXEdit>(
        {.column = "OTH_VOUCH_NO",
         .label = "其他憑證",
         .filter = TextFilter{kAllTextTypes & ~ceftSpace, TRDXUseBig5Type::cubNo, kExportableSymbols}});

    buyer_ = grid.Add<TRDXEdit>({.column = "BUYER_BAN", .label = "買受人統編", .filter = kDigits});

    grid.NewRow();
    AddLevyType(grid, CodesOfKind("M1"));
    customsMode_ = grid.Add<TRDXCodeComboBox>({.column = "PCTS_MODE",
                                               .label = "通關方式",
                                               .filter = kDigits,
                                               .codes = CodesOfKind("TC"),
                                               .span = 2});
    specialRate_ = grid.Join<TRDXCodeComboBox>(
        {.column = "SP_TAX_RATE", .label = "特種稅額稅率", .filter = kDigits, .required = true});

    AddAmounts(grid);
    // AddAmounts does not set this itself, so the sales side does it once the field exists.
    amount_->Spec().required = true;
    AddNoteArea(1);
    explanation_ = AddNote("mmExplanation", kNavy);
    financeNote_ = AddNote("lbFinanceNote", kAlertRed);
}

void TfrmQAVWS121B::AddBlankInvoiceButton() {
    const auto create = [this] {
        CreateBlankInvoices(Business());
        Panel().Refresh();
        // The rows are sorted by CREATE_DATE and then by serial number, so this goes to the last
        // one in that order. The index counts from zero.
        Panel().SetRecNo(Panel().RecordCount() - 1);
    };
    auto* button = Named<QPushButton>("btnBlankInvoices", "自動產出空白發票明細[F6]");
    button->setFocusPolicy(Qt::NoFocus);  // Enter, pressed once too often, must not reach it.
    OnClick(button, create);
    Panel().AddShortCut(Qt::Key_F6, create);
    AddTool(button);
}

void TfrmQAVWS121B::ConnectFields() {
    // The offered tracks depend on the month, so leaving that field repeats the layout.
    month_->OnExit = Rule([this] { ApplyFormatLayout(); });
    // The layout comes first, because it may empty the buyer and tax fields. FillTax then sees the
    // buyer as it will stay, and its result is not wiped.
    format_->OnChange = Rule([this] {
        ApplyFormatLayout();
        FillTax();
    });
    summary_->OnChange = Rule([this] { SummaryMarkChanged(); });
    levy_->OnChange = customsMode_->OnChange = Rule([this] { LevyTypeChanged(); });
    specialRate_->OnChange = Rule([this] { ShowExplanation(); });
    amount_->OnChange = Rule([this] { FillTax(); });

    // An empty string means that the number passes. The track and the other voucher are read when
    // the check runs, so the same number can pass or fail depending on them.
    number_->Spec().check = [this](const QString& number) {
        const QString code = CheckSaleNumbering(track_->Text(), number, otherVoucher_->Text());
        if (code.isEmpty()) {
            return QString();
        }
        QString message = database::GetErrorText(code);
        ShowStatus(StatusKind::Error, message);
        return message;
    };
    // Only on saving: when the user leaves the levy type, the rate is still to come.
    levy_->Spec().check = [this](const QString&) {
        const bool lacksRate = Panel().State() != TRDXStateType::csttNone && specialRate_->IsShown() &&
                               specialRate_->Text().isEmpty();
        return lacksRate ? "課稅別為 1(應稅)，須輸入特種稅額稅率．" : "";
    };
}

void TfrmQAVWS121B::ConnectRows() {
    // Works on the row, whatever the amount controls hold. Levy type D stores 0 for both amounts;
    // 2 and 3 keep their sale amount and store 0 as tax only.
    Panel().AfterRewriteData = [this](SqlRow& row) {
        if (LevyIs({u"D"})) {
            row.Set("SALE_AMT_N12", 0);
        }
        if (LevyIs({u"2", u"3", u"D"})) {
            row.Set("BUSI_TAX_N10", 0);
        }
    };
    // Once set, the flag stays set for the life of the window. On an update it is enough that
    // either the posted row or the panel's current row has levy type 2.
    Panel().AfterPost = [this](const SqlRow& row, bool isNew) {
        zeroTaxChanged_ =
            zeroTaxChanged_ || IsZeroRated(row) || (!isNew && IsZeroRated(Panel().Rows().Current()));
    };
    Panel().OnDeleteRow = [this](const SqlRow& row) {
        zeroTaxChanged_ = zeroTaxChanged_ || IsZeroRated(row);
    };
}

void TfrmQAVWS121B::RowShown() {
    // The invoice type found from the track, month and business is selected before the layout,
    // because the track list and the explanation both read format_->Format().
    format_->SelectTag(
        InvoiceTypeOfTrack(format_->Text(), track_->Text(), month_->Text(), Business().APPY_MK));
    ApplyFormatLayout();
}

void TfrmQAVWS121B::ApplyFormatLayout() {
    // Typing the 3 of 35 gives no fields at all. Without this test that keystroke would hide and
    // empty every field that depends on the format.
    if (FieldsOf(format_->Text()) != 0) {
        shownFormat_ = format_->Text();
    }
    // The box is settled first, since a format without kSummary clears it and isRange reads its
    // state.
    summary_->ShowOrClear(Has(shownFormat_, kSummary));
    // Summed invoices go to consumers, so they name no buyer and include their tax.
    const bool isRange = summary_->isChecked() && Has(shownFormat_, kInvoice);
    track_->ShowOrClear(Has(shownFormat_, kInvoice));
    number_->ShowOrClear(Has(shownFormat_, kInvoice));
    endNumber_->ShowOrClear(isRange);
    otherVoucher_->ShowOrClear(Has(shownFormat_, kOtherVoucher));
    // With the mark set, format 31 shows the end number and drops buyer and tax. Format 36 has no
    // kInvoice, so isRange is false and it keeps both.
    buyer_->ShowOrClear(Has(shownFormat_, kBuyer) && !isRange);
    tax_->ShowOrClear(Has(shownFormat_, kTax) && !isRange);
    // A hidden tax field has just been emptied; it gets 0 instead, but only once the format code
    // is accepted.
    if (!tax_->IsShown() && format_->IDPass()) {
        tax_->SetInteger(0);
    }
    track_->Offer(SalesTracks(format_->Format(), month_->Text()));
    // The choices are rebuilt from the full list for this format before ApplyLevyLayout decides
    // whether the box is shown.
    specialRate_->SetCodes(SpecialRatesOf(shownFormat_, specialRates_));
    ApplyLevyLayout();
}

// Also runs alone when only the levy type changes. Format 37 shows the special rate for levy type
// 1, the customs mode for 2 and neither for 3; format 31 has no kSpecialRate and shows neither for
// 1.
void TfrmQAVWS121B::ApplyLevyLayout() {
    specialRate_->ShowOrClear(Has(shownFormat_, kSpecialRate) && LevyIs({u"1"}));
    customsMode_->ShowOrClear(Has(shownFormat_, kCustomsMode) && LevyIs({u"2"}));
    ShowExplanation();
}

void TfrmQAVWS121B::ShowExplanation() {
    // The format entry is only read when its code is accepted, so a half-typed code shows no
    // explanation.
    const bool summed = summary_->isChecked() && format_->IDPass();
    SetNote(*explanation_, summed ? SummaryExplanation(format_->Format()) : QString());
    const bool financial = common::IsInStrArray(specialRate_->Text(), {u"3", u"5"});
    SetNote(*financeNote_,
            financial ? "金融業包含銀行業、保險業、信託投資業、證券業、期貨業、票券業及典當業。" : "");
}

// Leaves the tax as it is unless all four conditions hold. It tests the typed format, not
// shownFormat_, so a half-typed code computes nothing. Formats 32, 37 and 38 lack kTax and are
// never computed here.
void TfrmQAVWS121B::FillTax() {
    if (Has(format_->Text(), kTax) && LevyIs({u"1"}) && !summary_->isChecked() && !buyer_->Text().isEmpty()) {
        ComputeTax();
    }
}

// FillTax acts only on levy type 1, so the zeros set here survive the last call. It has to be
// called explicitly because the amount's own hook is held back while this rule runs.
void TfrmQAVWS121B::LevyTypeChanged() {
    ApplyLevyLayout();
    if (LevyIs({u"2", u"3", u"D", u"F"})) {
        tax_->SetInteger(0);
    }
    if (LevyIs({u"D", u"F"})) {
        amount_->SetInteger(0);
    }
    FillTax();
}

// These fields are emptied whether the mark is set or removed, since what they held belongs to the
// other kind of entry. The layout follows, because it may put 0 in the tax.
void TfrmQAVWS121B::SummaryMarkChanged() {
    Clear({endNumber_, buyer_, tax_});
    ApplyFormatLayout();
}

void TfrmQAVWS121B::PrepareNextVoucher() {
    DataControl& first = FirstFieldOfNextVoucher();
    if (!number_->Text().isEmpty()) {
        // Continues after the last number used: a range from 101 to 150 leads to 151, a single
        // invoice 101 to 102. The end number must be read before it is cleared below.
        number_->SetText(InvoiceNumber((endNumber_->IsShown() ? endNumber_ : number_)->Integer() + 1));
    }
    Clear({endNumber_, otherVoucher_, buyer_, levy_, amount_});
    tax_->SetInteger(0);
    ApplyLevyLayout();
    first.Focus();
}

// For format 31 this is the end number when the mark is set and the buyer otherwise; format 32 has
// no buyer, so it starts at the levy type. Format 36 has no invoice number and starts at the other
// voucher.
DataControl& TfrmQAVWS121B::FirstFieldOfNextVoucher() const {
    if (otherVoucher_->IsShown()) {
        return number_->Text().isEmpty() ? *otherVoucher_ : *number_;
    }
    if (endNumber_->IsShown()) {
        return *endNumber_;
    }
    // The two controls have different types, so the cast gives both branches the common base that
    // the conditional needs.
    return buyer_->IsShown() ? static_cast<DataControl&>(*buyer_) : *levy_;
}

bool TfrmQAVWS121B::CloseQuery() {
    // The base decides first, so the reminder appears only when the window really closes. It does
    // not hold up the closing.
    const bool closes = VoucherForm::CloseQuery();
    if (closes && zeroTaxChanged_) {
        platform::MsgInfo("此次修改項目有包含零稅率，請記得至零稅率資料登錄頁面填寫或變更相關資料。");
    }
    return closes;
}

}  // namespace invoices
