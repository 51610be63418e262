/*
 * Runs the small dialog that collects a BAN and a ratio and returns them as a ScheduleOwner.
 * ValidateBan fills owner_, and a filled owner_ means that the BAN has passed; editing the BAN
 * empties it again. The check runs when the focus reaches the ratio, on Enter in the BAN box and
 * once more in Continue. The two derived launchers differ in their title and in the lowest stored
 * ratio they offer.
 */
#include "declarations/ui/schedule_launcher.h"

#include <QApplication>
#include <QFormLayout>
#include <QScopedValueRollback>

#include "common/identity.h"
#include "common/settings_files.h"
#include "database/declaration_queries.h"
#include "declarations/entry_prompts.h"
#include "declarations/tax_return.h"
#include "declarations/ui/apportionment_form.h"
#include "declarations/ui/foreign_services_form.h"
#include "platform/prompter.h"
#include "widgets/guard.h"
#include "widgets/head_office_dialog.h"
#include "widgets/look.h"

namespace declarations {
namespace {

/// The title bar shows the whole caption.
constexpr int kLauncherWidth = 480;
constexpr int kRatioLength = 3;
constexpr int kHighestRatio = 100;

}  // namespace

ScheduleLauncher::ScheduleLauncher(const QString& caption, int lowestOfferedRatio)
    : Dialog(caption), lowestOfferedRatio_(lowestOfferedRatio) {
    ratio_->setMaxLength(kRatioLength);
    ratio_->setFixedWidth(ban_->width());
    auto* fields = new QFormLayout;
    fields->addRow("統一編號", ban_);
    fields->addRow("不得扣抵比例(%)", ratio_);
    // The heading is what follows the first bracket: "(1)Title" gives "Title".
    Body().addWidget(widgets::HeadingLabel(caption.section(u')', 1)));
    Body().addLayout(fields);
    Body().addStrut(kLauncherWidth);
    AddButton("繼續", "btnRUN", [this] { Continue(); })->setDefault(true);
    AddRejectButton("離開");

    // The ratio and the filing choice belong to the BAN that was checked, so both go when it
    // changes.
    widgets::On(ban_, &QLineEdit::textChanged, [this] {
        owner_.reset();
        ratio_->clear();
    });
    // Queued, because the check may open a window and move the focus again.
    connect(
        qApp, &QApplication::focusChanged, this,
        [this] {
            // The focus is read when the queued call runs, not when it changed. The flag stops a
            // second check while a window opened by the first is moving the focus.
            if (ratio_->hasFocus() && !validating_) {
                widgets::RunGuarded([this] { ValidateBan(); });
            }
        },
        Qt::QueuedConnection);
    ban_->setFocus();
}

std::optional<ScheduleOwner> ScheduleLauncher::Ask() {
    // Leaving gives nothing, even when a BAN has already passed and filled owner_.
    return ShowModal() ? owner_ : std::nullopt;
}

void ScheduleLauncher::keyPressEvent(QKeyEvent* event) {
    // Enter here moves on to the ratio instead of pressing the default button. The tab reason
    // makes the line edit select its text.
    if (widgets::IsEnterKey(*event) && focusWidget() == ban_) {
        widgets::RunGuarded([this] {
            if (ValidateBan()) {
                ratio_->setFocus(Qt::TabFocusReason);
            }
        });
    } else {
        Dialog::keyPressEvent(event);
    }
}

bool ScheduleLauncher::ValidateBan() {
    // Keeps the database lookup and the head office question from being repeated for the same BAN.
    if (owner_) {
        return true;
    }
    const QScopedValueRollback validating(validating_, true);
    if (!common::CheckBan(ban_->Ban())) {
        return RefuseBan("ERR2102");
    }
    const std::optional<database::TBanRec> business = database::LoadBanRec(ban_->Ban());
    if (!business || business->DCRD_MK != "Y") {
        return RefuseBan(business ? "ERR2008" : "ERR2003");
    }
    common::SetCurrBan(business->BAN);
    const bool consolidated = business->PAID_MK == "1" && widgets::TfmAskTotHead::Ask();
    // The stored ratio is looked up by FLG_TMS, so the filing must be settled before the query
    // below.
    owner_ = {*business, consolidated ? kConsolidatedFiling : kOwnFiling};
    // With a limit of 1 a stored 0 leaves the box as it is; with a limit of 0 it is offered.
    if (const int64_t stored = database::GetNoCreditRate(business->BAN, owner_->FLG_TMS);
        stored >= lowestOfferedRatio_) {
        ratio_->setText(QString::number(stored));
        ratio_->selectAll();
    }
    return true;
}

bool ScheduleLauncher::RefuseBan(const QString& errorCode) {
    // The focus leaves the ratio before the warning opens, so a queued focus check does not start
    // the validation again.
    ban_->setFocus();
    WarnOfCode(errorCode);
    ban_->clear();
    return false;
}

void ScheduleLauncher::Continue() {
    if (ban_->Ban().isEmpty()) {
        RefuseBan("ERR2003");
        return;
    }
    if (!ValidateBan()) {
        return;
    }
    const QString text = ratio_->text().trimmed();
    // A text that is no number becomes -1 and fails like 101 does; 0 and 100 both pass.
    const int64_t ratio = common::TryToInt(text).value_or(-1);
    if (ratio < 0 || ratio > kHighestRatio) {
        platform::ShowMessage(text.isEmpty() ? "[不得扣抵比例] 必須輸入 !" : "[不得扣抵比例] 輸入範圍錯誤 !");
        ratio_->setFocus();
        ratio_->selectAll();
        return;
    }
    owner_->ratio = ratio;
    accept();
}

TFrmQAVWS133_1::TFrmQAVWS133_1() : ScheduleLauncher(kApportionmentTitle, 0) {}

TFrmQAVWS134_1::TFrmQAVWS134_1() : ScheduleLauncher(kForeignServicesTitle, 1) {}

}  // namespace declarations
