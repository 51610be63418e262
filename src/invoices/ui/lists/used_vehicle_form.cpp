/*
 * Builds an entry form for used cars and motorcycles from three groups of fields (sale, former
 * owner and purchase) over a grid of saved rows. Leaving the invoice track or number looks up the
 * sale amounts, and changing the purchase price splits it into amount and tax. On saving, a
 * focused empty amount is set to 0 before the entered row is read and checked. shownInvoice_ links
 * the display of a row with the lookup, so that amounts already shown for an invoice are not
 * fetched again.
 */
#include "invoices/ui/lists/used_vehicle_form.h"

#include "common/text.h"
#include "invoices/lists/used_vehicle_list.h"
#include "invoices/ui/business.h"
#include "rules/tax_checks.h"
#include "widgets/look.h"

namespace invoices {

using namespace widgets;

namespace {

constexpr int kCellsPerRow = 4;
constexpr int kAmountDigits = 12;
constexpr int kOwnerNameLength = 12;
// Both the highest voucher kind that ShowVoucherName accepts and the one kind that needs a name
// typed in.
constexpr int kOtherVoucherKind = 5;
constexpr TextFilter kCarNo{ceftUpperCase | ceftNumber | ceftSymbol, TRDXUseBig5Type::cubAllow, u"-"};
constexpr TextFilter kVoucherName{kAllTextTypes & ~ceftSpace, TRDXUseBig5Type::cubAllow, u"-."};

void ZeroIfEmpty(TRDXEdit& amount) {
    if (amount.Text().isEmpty()) {
        amount.SetInteger(0);
    }
}

}  // namespace

TfrmQAVWS194::TfrmQAVWS194(rules::RuleContext context)
    : ListForm(
          {.title = "[QAVWS194]舊乘人小汽車及機車進項憑證登錄", .help = {"MotoPrs", "進項資料檔填寫說明檔"}},
          std::move(context)) {
    SetHeading(HeadingWithLosn(Context().business));
    // These calls set the pointers that ShowFields uses without a null test, so they stay ahead of
    // OpenRows.
    AddSaleFields();
    AddOwnerFields();
    AddPurchaseFields();
    AddGrid({{"DATA_YYMM_X5"},
             {"INVO_TRACK"},
             {"INVO_NO"},
             {"CAR_NO"},
             {"INVO_DATE"},
             {"SALE_AMT"},
             {"S_ITEM_TAX"},
             {"O_C_OWNER_BAN"},
             {"O_C_OWNER_NAME"},
             {"BUY_DATE"},
             {"BUYER_AMT"},
             {"PRS_AMT"},
             {"PRS_TAX"},
             {"PT_CRD_PURCHS"},
             {"VOUCH_TP"},
             {"OTH_VOUCH_NM"},
             {"CAR_TYPE"},
             {"CREATE_DATE", "異動日期"}});

    WarnInStatusBar();
    Panel().AfterDelete = [this] { track_->Focus(); };
    OpenRows(kUsedVehicleTable, {"CREATE_DATE", "SERIAL_NO_N7"});
    Panel().SetRecNo(Panel().RecordCount() - 1);
}

Verdict TfrmQAVWS194::CheckEntry(bool /*isNew*/) {
    // Only a change to a saved row asks first; a no ends the check before any field is touched.
    if (Panel().State() == TRDXStateType::csttUpdate && !ConfirmUpdate()) {
        return Refused();
    }
    // This has to come before EnteredRow() reads the fields. An amount that was entered and left
    // again got its 0 back from OnExit.
    for (TRDXEdit* amount : amounts_) {
        if (amount->Focused()) {  // Its 0 was taken away when it was entered.
            ZeroIfEmpty(*amount);
        }
    }
    return CheckUsedVehicleRow(Panel().EnteredRow(), Context());
}

void TfrmQAVWS194::Stamp(platform::SqlRow& row, bool isNew) {
    StampUsedVehicleRow(row, isNew, Context());
}

// The period comes from the context and not from the row. Remembering the row's invoice here keeps
// LookUpInvoice from overwriting the stored amounts when the user merely passes through track and
// number.
void TfrmQAVWS194::ShowFields() {
    period_->SetText(Context().workPeriod);
    shownInvoice_ = track_->Text() + number_->Text();
    ShowVoucherName();
    deductionUse_->SetShown(StatesDeductionUse(Context().business));
}

void TfrmQAVWS194::AddSaleFields() {
    FieldGrid& grid = AddGroup("銷　　　項", kCellsPerRow);
    period_ = grid.Add<TRDXMaskEdit>(
        {.name = "cmedDATA_YYMM_X5", .column = "DATA_YYMM_X5", .label = "所屬年月", .mask = kListMonthMask});
    period_->setEnabled(false);
    // The period is fixed by the context, so it gives an empty text as query condition.
    period_->OnQueryData = [](const QString&) { return QString(); };
    track_ = grid.Add<TRDXEdit>(
        {.name = "cedtINVO_TRACK", .column = "INVO_TRACK", .label = "發票字軌", .filter = kCapitals});
    number_ = grid.Add<TRDXEdit>(
        {.name = "cedtINVO_NO", .column = "INVO_NO", .label = "發票號碼", .filter = kDigits});
    grid.Add<TRDXMaskEdit>(
        {.name = "cmedINVO_DATE", .column = "INVO_DATE", .label = "銷售日期", .mask = kListDateMask});
    grid.Add<TRDXEdit>({.name = "cedtCAR_NO", .column = "CAR_NO", .label = "車牌號碼", .filter = kCarNo});
    saleAmount_ = AddAmount(grid, "SALE_AMT", "銷售金額", "銷售額");
    outputTax_ = AddAmount(grid, "S_ITEM_TAX", "銷項稅額");
    grid.Add(PlainLabel("若未先行登錄銷項資料或屬彙加註記發票的銷售額與稅額請營業人自行填寫。", kAlertRed),
             {}, kCellsPerRow);

    // Either field may be filled in last, so both start the lookup; it does nothing until both
    // have a value.
    track_->OnExit = [this] { LookUpInvoice(); };
    number_->OnExit = [this] { LookUpInvoice(); };
}

void TfrmQAVWS194::AddOwnerFields() {
    FieldGrid& grid = AddGroup("前手車主資料", kCellsPerRow);
    grid.Add<TRDXEdit>({.name = "cedtO_C_OWNER_BAN",
                        .column = "O_C_OWNER_BAN",
                        .label = "原車主營利事業暨扣繳單位統一編號",
                        .caption = "身分證字號或統一編號",
                        .filter = kCapitalsAndDigits});
    grid.Add<TRDXEdit>({.name = "cedtO_C_OWNER_NAME",
                        .column = "O_C_OWNER_NAME",
                        .label = "原車主姓名或名稱",
                        .caption = "姓名或名稱",
                        .maxLength = kOwnerNameLength,
                        .span = kCellsPerRow - 1});
}

void TfrmQAVWS194::AddPurchaseFields() {
    FieldGrid& grid = AddGroup("進　　　項", kCellsPerRow);
    grid.Add<TRDXMaskEdit>(
        {.name = "cmedBUY_DATE", .column = "BUY_DATE", .label = "購入日期", .mask = kListDateMask});
    price_ = AddAmount(grid, "BUYER_AMT", "購入金額");
    inputAmount_ = AddAmount(grid, "PRS_AMT", "進項金額");
    inputTax_ = AddAmount(grid, "PRS_TAX", "進項稅額");
    // The returned pointer is dropped because nothing here computes this amount, yet AddAmount has
    // listed it in amounts_ and it gets the same zero handling.
    AddAmount(grid, "PT_CRD_PURCHS", "得扣抵進項稅額");
    voucherKind_ = grid.Add<TRDXCodeComboBox>({.name = "crdxVOUCH_TP",
                                               .column = "VOUCH_TP",
                                               .label = "憑證別",
                                               .codes = CodesOfKind("MP"),
                                               .mustInCodes = false});
    voucherName_ = grid.Add<TRDXEdit>({.name = "cedtOTH_VOUCH_NM",
                                       .column = "OTH_VOUCH_NM",
                                       .label = "其他憑證名稱",
                                       .caption = "憑證名稱",
                                       .filter = kVoucherName});
    grid.Add<TRDXCodeComboBox>({.name = "crdxCAR_TYPE",
                                .column = "CAR_TYPE",
                                .label = "車種代號",
                                .codes = {{"1", "小客車"},
                                          {"2", "小貨車"},
                                          {"3", "小客貨兩用車"},
                                          {"4", "代用小客車"},
                                          {"5", "小型特種車"},
                                          {"6", "機車"}}});
    deductionUse_ = AddDeductionUse(grid);

    price_->OnChange = [this] { ChangePRS_AMT(); };
    voucherKind_->OnChange = [this] { ShowVoucherName(); };
}

// Adds a money field and lists it in amounts_. A 0 is cleared on entry so that typing 500 does not
// give 0500, and leaving the field empty puts the 0 back; other values pass through both handlers
// unchanged.
TRDXEdit* TfrmQAVWS194::AddAmount(FieldGrid& grid, const QString& column, const QString& label,
                                  const QString& caption) {
    auto* amount = grid.Add<TRDXEdit>({.name = "cedt" + column,
                                       .column = column,
                                       .label = label,
                                       .caption = caption,
                                       .maxLength = kAmountDigits,
                                       .filter = kDigits,
                                       .money = true});
    amount->OnEnter = [amount] {
        if (amount->Text() == u"0") {
            amount->Clear();
        }
    };
    amount->OnExit = [amount] { ZeroIfEmpty(*amount); };
    return amounts_.emplace_back(amount);
}

void TfrmQAVWS194::LookUpInvoice() {
    const QString invoice = track_->Text() + number_->Text();
    // With track AB and number 12345678 the key is AB12345678. The same key as last time ends
    // here, which keeps amounts corrected by hand.
    if (common::IsBlank(track_->Text()) || common::IsBlank(number_->Text()) || invoice == shownInvoice_) {
        return;
    }
    const ResaleAmounts resale = LookUpResale(track_->Text(), number_->Text(), Context());
    saleAmount_->SetInteger(resale.saleAmount);
    outputTax_->SetInteger(resale.outputTax);
    shownInvoice_ = invoice;
}

// The price includes tax. The amount is what is left after the tax, not a second rounding, so both
// parts add up to the price: a tax of 500 in 10500 leaves 10000.
void TfrmQAVWS194::ChangePRS_AMT() {
    const int64_t tax = rules::TaxInGross(price_->Integer(), rules::kStandardRate);
    inputTax_->SetInteger(tax);
    inputAmount_->SetInteger(price_->Integer() - tax);
}

void TfrmQAVWS194::ShowVoucherName() {
    const int64_t kind = voucherKind_->Integer();
    // Kind 5 shows the name field and a lower one hides and empties it; 6 only reports the error
    // and leaves the field as it was.
    if (kind > kOtherVoucherKind) {
        ShowStatus(StatusKind::Error, "[憑證別]輸入錯誤,請重新輸入.");
        return;
    }
    voucherName_->ShowOrClear(kind == kOtherVoucherKind);
}

}  // namespace invoices
