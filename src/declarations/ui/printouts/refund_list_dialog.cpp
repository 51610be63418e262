/*
 * Lets the user preview the zero-tax-rate sales list or the fixed-asset refund list of one
 * business. The chosen list and filing mode decide which controls are enabled, and the order and
 * copies to print are derived from that same state. Execute then follows one of two paths, each of
 * which checks its input, reads the rows under the wait window and opens the previews after that
 * window has closed.
 */
#include <QCheckBox>

#include "common/period.h"
#include "common/settings_files.h"
#include "database/applicants.h"
#include "database/letterhead.h"
#include "declarations/ui/printouts/print_dialog.h"
#include "declarations/ui/printouts/reports.h"
#include "declarations/ui/printouts/screens.h"
#include "platform/prompter.h"
#include "reports/output.h"
#include "widgets/look.h"

namespace declarations {
namespace {

// The values are the positions of the radio buttons in filingMode_ and the indexes into
// kFilingModeTexts, so all three must keep the same order.
enum FilingMode { kByNetwork, kOnMedia, kOnPaper };

const QStringList kFilingModeTexts{"(採網路申報)", "(採媒體申報)", ""};
// Matched by index with copies_.
const QStringList kCopyCaptions{"第一聯：申報聯", "第二聯：申報副聯", "第三聯：收執聯"};

constexpr char kZeroTaxNote[] =
    "零稅率銷售額清單之網路申報、媒體申報列印方式，預設以\n"
    "（1）通關方式（2）適用零稅率規定（3）輸出或結匯日期（4）報關類別\n"
    "做排序，選人工申報者，列印順序則依畫面上設定的排序順序列印";
constexpr char kFixedAssetNote[] =
    "固定資產退稅清單列印有兩聯，若需列印一份以上，\n可自行於列印時於印表機設定列印份數。\n";

/// Prints the zero-tax-rate sales list or the fixed-asset refund list. It stays open afterwards.
class TQAVWS182_f : public PrintDialog {
public:
    TQAVWS182_f();

private:
    bool IsZeroTaxList() const { return list_->Index() == 0; }
    bool IsOnPaper() const { return filingMode_->Index() == kOnPaper; }
    const std::vector<SortChoice>& SortChoices() const {
        return IsZeroTaxList() ? ZeroTaxSortChoices() : FixedAssetSortChoices();
    }
    QString ChosenOrder() const;
    QStringList ChosenCopies() const;
    void OnListChanged();
    void EnableControls();
    void keyPressEvent(QKeyEvent* event) override;
    void Execute() override;
    void PreviewZeroTaxList();
    void PreviewFixedAssetList();

    widgets::BanEdit* ban_;
    widgets::RadioGroup* list_;
    widgets::RadioGroup* filingMode_;
    QList<QCheckBox*> copies_;
    EntryDateChoice* range_;
    widgets::RadioGroup* sorting_;
    QLabel* note_;
};

TQAVWS182_f::TQAVWS182_f() : PrintDialog("[QAVWS182]零稅率銷售額清單/固定資產退稅清單列印作業") {
    ban_ = AddBanEdit("MaskEdit3");
    list_ = AddChoices("RadioGroup4", "選擇列印", {"零稅率銷售額清單", "固定資產退稅清單"}, Qt::Horizontal);
    filingMode_ = widgets::Named<widgets::RadioGroup>(
        "RadioGroup1", "申報方式", QStringList{"網路申報(僅印第一聯)", "媒體申報(僅印第一聯)", "人工申報"});
    // The order follows kCopyCaptions and not the numbers in the object names: ChkP3 is the second
    // copy and ChkP2 the third.
    copies_ = {widgets::Named<QCheckBox>("ChkP1", "申報聯"), widgets::Named<QCheckBox>("ChkP3", "申報副聯"),
               widgets::Named<QCheckBox>("ChkP2", "收執聯")};
    copies_.last()->setChecked(true);
    filingMode_->AddBeside(kOnPaper, {copies_.begin(), copies_.end()});
    range_ = widgets::Named<EntryDateChoice>("RadioGroup3", "列印區間", "全部列印");
    // SortChoices() asks list_ which list is chosen, so list_ must exist by now.
    sorting_ = widgets::Named<widgets::RadioGroup>("RadioGroup2", "列印順序", CaptionsOf(SortChoices()));
    // Keeps the group at least as large as its first set of choices needs when OnListChanged puts
    // in another.
    sorting_->setMinimumSize(sorting_->sizeHint());
    note_ = widgets::PlainLabel(kZeroTaxNote, widgets::kNavy);
    auto* grid = new QGridLayout;
    grid->addWidget(filingMode_, 0, 0);
    grid->addWidget(range_, 1, 0);
    grid->addWidget(sorting_, 0, 1);
    grid->addWidget(note_, 1, 1);
    Body().addLayout(grid);

    EnableControls();
    // The handlers are attached last because they use sorting_, note_ and the other controls
    // created above.
    list_->onChanged = [this] { OnListChanged(); };
    filingMode_->onChanged = [this] { EnableControls(); };
}

void TQAVWS182_f::OnListChanged() {
    // The two lists sort by different columns, so a choice made for one must not carry over. With
    // kNone, ChosenOrder falls back to the entry order.
    sorting_->SetChoices(CaptionsOf(SortChoices()), widgets::RadioGroup::kNone);
    note_->setText(IsZeroTaxList() ? kZeroTaxNote : kFixedAssetNote);
    EnableControls();
    TabInLayoutOrder();
}

void TQAVWS182_f::EnableControls() {
    filingMode_->setEnabled(IsZeroTaxList());
    range_->setEnabled(IsZeroTaxList());
    // The fixed-asset list can be sorted in every mode, the zero-tax list only when filed on
    // paper. ChosenOrder relies on this state.
    sorting_->setEnabled(!IsZeroTaxList() || IsOnPaper());
    for (QCheckBox* copy : copies_) {
        copy->setEnabled(IsOnPaper());
    }
}

QString TQAVWS182_f::ChosenOrder() const {
    // A disabled sorting group means a zero-tax list filed by network or on media, whose order is
    // fixed.
    if (!sorting_->isEnabled()) {
        return kZeroTaxFilingOrder;
    }
    // kNone is caught first because it is no position in the choices.
    return sorting_->Index() == widgets::RadioGroup::kNone ? kEntryOrder
                                                           : SortChoices().at(sorting_->Index()).columns;
}

QStringList TQAVWS182_f::ChosenCopies() const {
    QStringList captions;
    for (qsizetype copy = 0; copy < copies_.size(); ++copy) {
        // On paper the ticked copies count; otherwise the first copy is printed whatever the boxes
        // say. On paper with no box ticked the result is empty and nothing is previewed.
        if (IsOnPaper() ? copies_[copy]->isChecked() : copy == 0) {
            captions << kCopyCaptions[copy];
        }
    }
    return captions;
}

void TQAVWS182_f::keyPressEvent(QKeyEvent* event) {
    // The execute button is the default, so Enter would start the printout straight from the
    // number field. Here it only moves the focus to the button, and a second Enter runs it.
    if (widgets::IsEnterKey(*event) && focusWidget() == ban_) {
        ExecuteButton().setFocus(Qt::TabFocusReason);
    } else {
        PrintDialog::keyPressEvent(event);
    }
}

void TQAVWS182_f::Execute() {
    if (IsZeroTaxList()) {
        PreviewZeroTaxList();
    } else {
        PreviewFixedAssetList();
    }
}

void TQAVWS182_f::PreviewZeroTaxList() {
    const EntryDates dates = range_->Dates();
    const auto isDate = [](const QString& date) {
        return date.size() == common::kRocDateLength && common::IsRocDate(date);
    };
    // A range needs both dates in full. A blank or all-zero date arrives as an empty string and
    // fails the length test, so it is refused before anything is read.
    if (range_->IsRange() && !(isDate(dates.from) && isDate(dates.to))) {
        platform::ShowMessage("日期格式不符!");
        return;
    }
    const ZeroTaxList list =
        ReadUnderWait([&] { return LoadZeroTaxList(ban_->Ban(), dates, ChosenOrder()); });
    if (list.parts.empty()) {
        platform::MsgWarning("無相關條件之零稅率資料！請確認列印範圍是否正確。");
        return;
    }
    // Set only once rows have been found, so that a search without result leaves the current
    // business as it was.
    common::SetCurrBan(ban_->Ban());
    platform::SqlRow business = database::ApplyerOrBlank(ban_->Ban());
    // The row may be blank when the business has no master data, so the number comes from the
    // input for the heading to show it.
    business.Set("BAN", ban_->Ban());
    // The rows are read once, but the documents are laid out anew for each copy, as its caption is
    // part of the heading. Two copies of a list in three parts open six previews, one after
    // another. A cancel during the layout drops the copies still to come.
    for (const QString& copy : ChosenCopies()) {
        const std::vector<reports::Document> parts = ReadUnderWait(
            [&] { return ZeroTaxReports(business, list, copy, kFilingModeTexts[filingMode_->Index()]); });
        for (const reports::Document& part : parts) {
            reports::Preview(part);
        }
    }
}

void TQAVWS182_f::PreviewFixedAssetList() {
    // Unlike the zero-tax list, this one is not printed for a business without master data, and
    // the check comes before the rows are read.
    const std::optional<platform::SqlRow> business = database::FilterApplyerByBan(ban_->Ban());
    if (!business) {
        platform::ShowMessage("基本資料中查無此營業人資料，請確認輸入的統一編號是否正確．");
        return;
    }
    common::SetCurrBan(ban_->Ban());
    const std::optional<reports::Document> report =
        ListUnderWait([&] { return LoadFixedAssetList(ban_->Ban(), ChosenOrder()); },
                      [&](ListRows rows) { return FixedAssetReport(*business, std::move(rows)); });
    if (!report) {
        platform::MsgWarning("無符合資料！");
        return;
    }
    reports::Preview(*report);
}

}  // namespace

void ShowRefundListPrint() {
    // The temporary dialog lives until ShowModal returns and is destroyed right after.
    TQAVWS182_f().ShowModal();
}

}  // namespace declarations
