/*
 * Lets the user narrow the list of bank branches by kind, county and head office and returns the
 * codes of the row chosen. A new kind clears the other two filters and loads its own head offices;
 * every filter then leads to FillBranches, which queries again only if the chosen codes differ
 * from those last listed. Grid rows and branches_ run in the same order, and Ask relies on that.
 */
#include "upload/ui/payment/bank_picker.h"

#include <QFormLayout>
#include <QKeyEvent>

#include "platform/prompter.h"
#include "widgets/form/code_lists.h"
#include "widgets/guard.h"
#include "widgets/look.h"

namespace upload {
namespace {

constexpr QSize kWindowSize(620, 520);

// Convenience stores are left out because this window searches for branches.
std::vector<widgets::CodeEntry> KindsWithBranches() {
    std::vector<widgets::CodeEntry> kinds = widgets::CodesOfKind("BK");
    std::erase_if(kinds, [](const widgets::CodeEntry& kind) { return kind.id == kConvenienceStore; });
    return kinds;
}

}  // namespace

TfrmQAVBanKID::TfrmQAVBanKID()
    : Dialog("公庫代號"),
      kind_(NewCodeBox("cbKind", 1, KindsWithBranches())),
      county_(NewCodeBox("cbCounty", 1, widgets::CodesOfKind("CT"))),
      headBank_(NewCodeBox("cbHeadBank", kHeadBankLength, {})),
      grid_(NewRowGrid("sgBranches", {"總行代號", "分行代號", "名稱", "金融機構-所在縣市"})) {
    auto* fields = new QFormLayout;
    fields->setLabelAlignment(Qt::AlignRight);
    fields->addRow("金融機構類別 :", kind_);
    fields->addRow("所在縣市 :", county_);
    fields->addRow("總行代號 :", headBank_);
    Body().addLayout(fields);
    Body().addWidget(widgets::PlainLabel("選擇總行代號後，在於下方清單內選擇分行代號後，按確定回前一畫面",
                                         widgets::kNavy));
    Body().addWidget(grid_);
    confirm_ = AddAcceptButton("確 定");
    AddRejectButton("離 開");
    widgets::On(grid_, &QTableWidget::cellDoubleClicked, [this] { accept(); });
    resize(kWindowSize);

    // Attached before Ask sets the first kind, since that change is what fills the list.
    kind_->OnChange = [this] { ChangeKind(); };
    county_->OnChange = [this] { FillBranches(); };
    headBank_->OnChange = [this] { FillBranches(); };
}

std::optional<BankCodes> TfrmQAVBanKID::Ask() {
    if (!kind_->Codes().empty()) {
        kind_->SetText(kind_->Codes().front().id);
    }
    if (!ShowModal()) {
        return std::nullopt;
    }
    const int row = grid_->currentRow();
    // No current row means an empty grid; the result then has a kind and empty county, head office
    // and branch.
    return row < 0 ? BankCodes{ChosenCode(*kind_)} : branches_.at(row).codes;
}

void TfrmQAVBanKID::keyPressEvent(QKeyEvent* event) {
    // Enter moves along the fields and the grid to the confirm button. There FocusNextOf finds
    // nothing further, so the key gets its usual handling.
    if (!widgets::IsEnterKey(*event) || !FocusNextOf({kind_, county_, headBank_, grid_, confirm_})) {
        Dialog::keyPressEvent(event);
    }
}

void TfrmQAVBanKID::ChangeKind() {
    if (!kind_->IDPass()) {
        return;
    }
    // Cleared quietly, so that the list is filled only once.
    for (widgets::TRDXCodeComboBox* box : {county_, headBank_}) {
        // The handler is taken out while the box is cleared and put back afterwards; otherwise
        // each box would start a query of its own.
        const auto onChange = std::exchange(box->OnChange, {});
        box->Clear();
        box->OnChange = onChange;
    }
    headBank_->SetCodes(widgets::QueryCodes(
        "SELECT HEAD_BANK, HEAD_BANKNM FROM QAVDB1_HEAD_BANK WHERE BANK_KIND = ? ORDER BY HEAD_BANK",
        {kind_->Text()}));
    FillBranches();
}

void TfrmQAVBanKID::FillBranches() {
    const BankCodes filter{ChosenCode(*kind_), ChosenCode(*county_), ChosenCode(*headBank_)};
    // A code that is only half typed changes nothing.
    if (std::exchange(listed_, filter) == filter) {
        return;
    }
    branches_ = FindBranches(filter);
    QList<QStringList> rows;
    for (const BankBranch& branch : branches_) {
        rows << QStringList{branch.codes.headBank, branch.codes.branch, branch.name,
                            widgets::NameOfCode(county_->Codes(), branch.codes.county)};
    }
    FillGrid(*grid_, rows);
    if (rows.isEmpty()) {
        platform::ShowMessage("沒有任何分行代碼");
    }
}

}  // namespace upload
