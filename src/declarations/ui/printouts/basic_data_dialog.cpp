/*
 * Asks which basic data list is wanted and previews it. The choice of agents or businesses governs
 * the other controls, since scope and sorting apply to businesses alone. Execute checks the input,
 * gathers the choices into a BusinessScope, loads and builds the report through ListUnderWait, and
 * then either previews it or says that there is no data.
 */
#include <QComboBox>

#include "common/text.h"
#include "declarations/ui/printouts/print_dialog.h"
#include "declarations/ui/printouts/reports.h"
#include "declarations/ui/printouts/screens.h"
#include "platform/prompter.h"
#include "reports/output.h"
#include "widgets/guard.h"

namespace declarations {
namespace {

// The values are the positions of the choices in rgAskScope_, so the two must be kept in the same
// order.
enum Scope { kEverything, kByLosnPrefix, kByCounty };

/// Prints the list of agents or of businesses.
class TFrmQAVWS191 : public PrintDialog {
public:
    TFrmQAVWS191() : PrintDialog("(QAVWS191)基本資料清單列印作業") {
        rgAskApply_ = AddChoices("rgAskApply", "表單", {"代理人基本資料", "營業人基本資料"}, Qt::Horizontal);
        rgAskScope_ = AddChoices("rgAskScope", "列印範圍", {"全部資料", "稅籍前2碼", "縣市代碼"});
        rgAskSorting_ = AddChoices("rgAskSorting", "列印順序", {"統一編號", "稅籍編號"}, Qt::Horizontal);
        edVat_->setMaxLength(2);
        comHsn_->addItems(QString("ABCDEFGHIJKLMNOPQRSTUVWXZ").split("", Qt::SkipEmptyParts));
        edVat_->setFixedWidth(comHsn_->sizeHint().width());
        rgAskScope_->AddBeside(kByLosnPrefix, {edVat_});
        rgAskScope_->AddBeside(kByCounty, {comHsn_});

        // Typing a prefix or picking a county also selects the scope it belongs to. Both signals
        // come from the user's own action and not from changes made by code, so setting these
        // fields in code would leave the scope as it is.
        widgets::On(edVat_, &QLineEdit::textEdited, [this] { rgAskScope_->SetIndex(kByLosnPrefix); });
        widgets::On(comHsn_, &QComboBox::activated, [this] { rgAskScope_->SetIndex(kByCounty); });
        rgAskApply_->onChanged = [this] { OnListChanged(); };
        // Brings the two groups into line with the list that is chosen when the dialog opens.
        OnListChanged();
    }

private:
    bool IsAgentList() const { return rgAskApply_->Index() == 0; }

    void OnListChanged() {
        for (widgets::RadioGroup* group : {rgAskScope_, rgAskSorting_}) {
            // The reset matters as well as the disabling: a prefix scope left selected would make
            // Execute check the prefix even for the list of agents.
            group->SetIndex(0);
            group->setEnabled(!IsAgentList());
        }
    }

    void Execute() override {
        // A prefix left in its field does no harm under another scope, since it is checked just
        // when that scope is chosen. On refusal the dialog stays open with the focus in the field.
        if (rgAskScope_->Index() == kByLosnPrefix && !common::IsDigits(edVat_->text())) {
            platform::ShowMessage("請輸入正確的稅籍編號前兩碼！(皆為數字)");
            edVat_->setFocus();
            return;
        }
        // A field counts just when its scope is selected, so a leftover prefix is not combined
        // with a county.
        const BusinessScope scope{.losnPrefix = rgAskScope_->Index() == kByLosnPrefix ? edVat_->text() : "",
                                  .county = rgAskScope_->Index() == kByCounty ? comHsn_->currentText() : "",
                                  .sortByLosn = rgAskSorting_->Index() == 1};
        const std::optional<reports::Document> report =
            ListUnderWait([&] { return IsAgentList() ? LoadAgentList() : LoadBusinessList(scope); },
                          [&](ListRows rows) {
                              return IsAgentList() ? AgentListReport(std::move(rows))
                                                   : BusinessListReport(scope, std::move(rows));
                          });
        if (report) {
            reports::Preview(*report);
        } else {
            platform::ShowMessage(IsAgentList() ? "無代理人基本資料！" : "無營業人基本資料！");
        }
        // The dialog closes after the message about missing data too, unlike after a wrong prefix.
        accept();
    }

    widgets::RadioGroup* rgAskApply_;
    widgets::RadioGroup* rgAskScope_;
    widgets::RadioGroup* rgAskSorting_;
    QLineEdit* edVat_ = widgets::Named<QLineEdit>("EdVat");
    QComboBox* comHsn_ = widgets::Named<QComboBox>("ComHsn");
};

}  // namespace

void ShowBasicDataPrint() {
    TFrmQAVWS191().ShowModal();
}

}  // namespace declarations
