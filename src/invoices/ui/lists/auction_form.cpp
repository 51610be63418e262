#include "invoices/ui/lists/auction_form.h"

#include <QScopedValueRollback>

#include "database/code_tables.h"
#include "invoices/lists/auction_list.h"
#include "platform/prompter.h"
#include "rules/auction_fields.h"
#include "widgets/dialog.h"
#include "widgets/guard.h"
#include "widgets/look.h"

namespace invoices {

using namespace widgets;

namespace {

constexpr int kCellsPerRow = 3;
constexpr int kAmountDigits = 14;
constexpr int kCaseWordLength = 6;
constexpr int kNameColumnWidth = 22;
constexpr TextFilter kCaseText{ceftNumber, TRDXUseBig5Type::cubOnly};
constexpr TextFilter kOwnerName{ceftUpperCase | ceftLowerCase | ceftNumber | ceftSpace};

/// A list of names to pick from. It shows no code, as the edit beside it holds the picked name.
TRDXCodeComboBox* AddPicker(FieldGrid& grid, const QString& name, const QString& caption) {
    auto* picker =
        grid.Add<TRDXCodeComboBox>({.name = name, .label = caption, .mustInCodes = false, .readOnly = true});
    picker->Edit().hide();
    return picker;
}

}  // namespace

TfrmQAVWS202::TfrmQAVWS202(rules::RuleContext context)
    : ListForm({.title = "(QAVWS202)法院或行政執行機關拍定或承受貨物申報進項憑證登錄",
                .help = {"AUC", "法院拍賣資料檔填寫說明檔"},
                .countCaption = "資料總筆數"},
               std::move(context)) {
    AddPeriodReadout();
    AddCaseFields();
    AddVoucherFields();
    AddRebuildButton();
    AddGrid({{"CB_NO_1", {}, kNameColumnWidth},
             {"CB_NO_2"},
             {"CB_NO_3"},
             {"CB_NO_4"},
             {"OWNER_BAN"},
             {"OWNER_NAME", {}, kNameColumnWidth},
             {"GOODS_NAME", {}, kNameColumnWidth},
             {"AUC_DATE"},
             {"CERT_DATE"},
             {"CREDIT_DED_CD"},
             {"PRS_AMT"},
             {"PRS_TAX"}});
    LoadCourtList();
    OpenRows(kAuctionTable, {"CREATE_DATE", "ITEM_NO"});
}

Verdict TfrmQAVWS202::CheckEntry(bool /*isNew*/) {
    return CheckAuctionRow(Panel().EnteredRow(), Context());
}

void TfrmQAVWS202::Stamp(platform::SqlRow& row, bool isNew) {
    StampAuctionRow(row, Context());
    if (isNew) {
        row.Set("ITEM_NO", itemNumbers_.Next());
    }
}

void TfrmQAVWS202::ShowFields() {
    ShowCaseInPickers();
    ShowDeductionUse();
}

void TfrmQAVWS202::AddCaseFields() {
    FieldGrid& grid = AddGroup("執行案號", kCellsPerRow);
    courtPicker_ = AddPicker(grid, "crdxCB_NO_1", "法院或機關");
    court_ = grid.Add<TRDXEdit>({.name = "cdedtCB_NO_1",
                                 .column = "CB_NO_1",
                                 .label = "執行案號",
                                 .filter = kCaseText,
                                 .required = true});
    grid.Add<TRDXEdit>(
        {.name = "cdedtCB_NO_2", .column = "CB_NO_2", .label = "年度", .filter = kDigits, .required = true});
    caseWordPicker_ = AddPicker(grid, "crdxCB_NO_3", "字別");
    caseWord_ = grid.Add<TRDXEdit>({.name = "cdedtCB_NO_3",
                                    .column = "CB_NO_3",
                                    .label = "字",
                                    .maxLength = kCaseWordLength,
                                    .filter = kCaseText,
                                    .required = true});
    grid.Add<TRDXEdit>({.name = "cdedtCB_NO_4",
                        .column = "CB_NO_4",
                        .label = "第號",
                        .caption = "第",
                        .filter = kDigits,
                        .required = true});
    grid.Join(PlainLabel("號"));

    court_->OnChange = [this] { ShowCaseInPickers(); };
    caseWord_->OnChange = [this] { ShowCaseInPickers(); };
    courtPicker_->OnChange = [this] {
        if (!showingCase_) {
            const QString court = courtPicker_->CodeName();
            court_->SetText(court);
            caseWord_->Clear();
        }
    };
    caseWordPicker_->OnChange = [this] {
        if (!showingCase_) {
            caseWord_->SetText(caseWordPicker_->CodeName());
        }
    };
}

void TfrmQAVWS202::AddVoucherFields() {
    FieldGrid& grid = AddGroup("貨物及金額", kCellsPerRow);
    grid.Add<TRDXEdit>({.name = "cdedtOWNER_BAN",
                        .column = "OWNER_BAN",
                        .label = "原所有人統一編號",
                        .filter = kDigits,
                        .required = true});
    grid.Add<TRDXEdit>({.name = "cdedtOWNER_NAME",
                        .column = "OWNER_NAME",
                        .label = "原所有人名稱",
                        .filter = kOwnerName,
                        .required = true,
                        .span = 2});
    grid.Add<TRDXEdit>({.name = "cdedtGOODS_NAME",
                        .column = "GOODS_NAME",
                        .label = "應稅貨物品名",
                        .required = true,
                        .span = kCellsPerRow});
    AddAmountFields(grid);

    std::vector<CodeEntry> deductible = CodesOfKind("M2");
    std::erase_if(deductible, [](const CodeEntry& code) { return !AuctionHasDeductionUse(code.id); });
    deductionCode_ = grid.Add<TRDXCodeComboBox>({.name = "crdxCREDIT_DED_CD",
                                                 .column = "CREDIT_DED_CD",
                                                 .label = "扣抵代號",
                                                 .codes = deductible,
                                                 .required = true});
    deductionCode_->OnChange = [this] { ShowDeductionUse(); };
    deductionUse_ = AddDeductionUse(grid);
}

void TfrmQAVWS202::AddAmountFields(FieldGrid& grid) {
    const auto addDate = [&](const QString& column, const QString& label) {
        grid.Add<TRDXMaskEdit>(
            {.name = "cdedt" + column, .column = column, .label = label, .mask = kListDateMask});
    };
    const auto amountField = [](const QString& column, const QString& label) {
        return Field{.name = "cdedt" + column,
                     .column = column,
                     .label = label,
                     .maxLength = kAmountDigits,
                     .filter = kDigits,
                     .money = true};
    };
    addDate("AUC_DATE", "拍定或承受日期");
    auto* price = grid.Add<TRDXEdit>(amountField("AUC_AMT", "拍定或承受價額"));
    price->Spec().required = true;
    addDate("CERT_DATE", "證（明）書發文日期");
    Field computed = amountField("PRS_AMT", "進項憑證金額");
    computed.readOnly = true;
    auto* amount = grid.Add<TRDXEdit>(computed);
    auto* tax = grid.Add<TRDXEdit>(amountField("PRS_TAX", "得扣抵進項稅額"));

    tax->OnChange = [=] { amount->SetText(rules::NonNegativeDifference(price->Text(), tax->Text())); };
    price->OnChange = [=] {
        tax->SetText(rules::CalcTaxFromGross(price->Text()));
        tax->OnChange();  // A new price may leave the tax as it was.
    };
}

/// For maintenance; users do not see it.
void TfrmQAVWS202::AddRebuildButton() {
    auto* button = Named<QPushButton>("Button1", this);
    button->hide();
    OnClick(button, [this] {
        database::RebuildAuctionCodes();
        LoadCourtList();
        platform::ShowMessage("完成!");
    });
}

void TfrmQAVWS202::LoadCourtList() {
    courtPicker_->SetCodes(QueryCodes(
        "SELECT CODE_2_NM FROM QAVDB1_AUC_CODE GROUP BY CODE_2_NM ORDER BY MIN(ORDER_TYPE), MIN(ORDER_NO)"));
}

void TfrmQAVWS202::LoadCaseWordList(const QString& court) {
    caseWordPicker_->SetCodes(QueryCodes(
        "SELECT DISTINCT CODE_1_NM FROM QAVDB1_AUC_CODE WHERE CODE_2_NM = ? ORDER BY CODE_1_NM", {court}));
}

void TfrmQAVWS202::ShowCaseInPickers() {
    const QScopedValueRollback showing(showingCase_, true);
    courtPicker_->SetText(court_->Text());
    LoadCaseWordList(court_->Text());
    caseWordPicker_->SetText(caseWord_->Text());
}

void TfrmQAVWS202::ShowDeductionUse() {
    deductionUse_->SetShown(StatesDeductionUse(Context().business) &&
                            AuctionHasDeductionUse(deductionCode_->Text()));
}

}  // namespace invoices
