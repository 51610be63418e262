/*
 * Lets the user type a business number or tick it in a list of those with statistics, then
 * previews that business's report. The field holds the choice: a tick is copied into it, and
 * `Execute` reads the field alone.
 */
#include "audit/ui/statistics_dialog.h"

#include "audit/statistics_table.h"
#include "audit/ui/screens.h"
#include "audit/ui/statistics_report.h"
#include "common/text.h"
#include "database/ban_list.h"
#include "database/statistics.h"
#include "platform/prompter.h"
#include "reports/output.h"

namespace audit {
namespace {

constexpr char kListHeader[] = "  序號 |  統一編號 |  營利事業暨扣繳單位名稱";
// Other lists give the first two columns of this header to their check boxes; this one has none, so its
// numbers take them, and the bars of the lines stand under those of the header.
constexpr int kNumberWidth = 6;

// Numbers the businesses from 1. The size is read before the line is added, so the first line gets
// 0 + 1.
QStringList ListLines() {
    QStringList lines;
    for (const database::ListedBusiness& business : database::FindListedBusinesses(BansWithStatistics())) {
        lines << common::PadLeft(QString::number(lines.size() + 1), kNumberWidth) + " | " + business.ban +
                     "  | " + business.name;
    }
    return lines;
}

}  // namespace

TFrmQAVWS212::TFrmQAVWS212()
    : Dialog("進銷項資料統計表"),
      mskBAN_(widgets::Named<widgets::BanEdit>("mskBAN")),
      clbAllBAN_(
          widgets::Named<widgets::BanCheckList>("clbAllBAN", kListHeader, widgets::BanCheckList::Mode::One)) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("營業人統一編號"));
    row->addWidget(mskBAN_);
    row->addStretch();
    Body().addLayout(row);
    Body().addWidget(clbAllBAN_, 1);
    AddButton("執行", "BitBtn1", [this] { Execute(); })->setDefault(true);
    AddRejectButton("離開", "BitBtn2");
    resize(560, 420);

    clbAllBAN_->SetLines(ListLines());
    // A number that the field starts with but the list lacks is cleared. The handler below is set
    // only afterwards, so this first tick cannot write to the field through it.
    if (!clbAllBAN_->Tick(mskBAN_->Ban())) {
        mskBAN_->clear();
    }
    // With no tick left, `value(0)` gives an empty text, which empties the field too.
    clbAllBAN_->onTicksChanged = [this] { mskBAN_->setText(clbAllBAN_->TickedBans().value(0)); };
    TabInLayoutOrder();
    mskBAN_->setFocus();
}

void TFrmQAVWS212::Execute() {
    if (mskBAN_->Ban().isEmpty()) {
        platform::ShowMessage("統一編號不可為空!");
        return;
    }
    if (!mskBAN_->PassGate()) {
        return;
    }
    // Without statistics the dialog stays open with an empty field, so that another business can
    // be chosen; it closes only after a preview.
    if (!database::HasStatDataForBan(mskBAN_->Ban())) {
        platform::ShowMessage(
            "進銷項統計無法列印可能原因，如下說明:\r1.因未執行進銷審核，\r2.進銷審核有誤，\r3."
            "進銷項資料檔為空檔。");
        mskBAN_->clear();
        return;
    }
    reports::Preview(StatisticsReport(mskBAN_->Ban()));
    accept();
}

void ShowStatistics() {
    TFrmQAVWS212().ShowModal();
}

}  // namespace audit
