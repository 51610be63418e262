#include "invoices/ui/launcher.h"

#include "common/identity.h"
#include "common/settings_files.h"
#include "invoices/ui/business.h"
#include "platform/prompter.h"
#include "widgets/guard.h"
#include "widgets/look.h"
#include "widgets/notice_forms.h"
#include "widgets/shell.h"

namespace invoices {

using namespace widgets;

namespace {

constexpr int kEntryHeight = 38;
constexpr int kEntryWidth = 340;

}  // namespace

Launcher::Launcher(LauncherSpec spec) : Dialog(spec.title), spec_(std::move(spec)) {
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    Body().addWidget(HeadingLabel(spec_.title), 0, Qt::AlignHCenter);

    auto* banRow = new QHBoxLayout;
    Body().addLayout(banRow);
    banRow->addStretch();
    banRow->addWidget(PlainLabel("統一編號"));
    banRow->addWidget(ban_);
    banRow->addStretch();
    ban_->setAccessibleName("統一編號");

    for (const LauncherEntry& entry : spec_.entries) {
        AddEntry(entry);
    }
    if (!spec_.note.isEmpty()) {
        Body().addWidget(PlainLabel(spec_.note, kAlertRed), 0, Qt::AlignHCenter);
    }
    AddImportLink();
    ban_->setFocus();
}

void Launcher::Run() {
    const MenuLock menuLock;
    if (ShowModal()) {
        openChosen_();
    }
}

bool Launcher::focusNextPrevChild(bool next) {
    bool mayLeave = false;
    RunGuarded([&] { mayLeave = focusWidget() != ban_ || AcceptBan(); });
    return !mayLeave || Dialog::focusNextPrevChild(next);
}

void Launcher::AddEntry(const LauncherEntry& entry) {
    auto* row = new QHBoxLayout;
    Body().addLayout(row);

    auto* button = new QPushButton(entry.caption);
    button->setAutoDefault(false);
    button->setMinimumSize(std::max(kEntryWidth, button->sizeHint().width()), kEntryHeight);
    OnClick(button, [this, &entry] { Choose(entry); });
    row->addWidget(button, 1);

    if (!entry.help.isEmpty()) {
        auto* help = Named<QPushButton>("SpeedButton2", "？");
        help->setAutoDefault(false);
        help->setToolTip("顯示填表說明");
        help->setFixedSize(kEntryHeight, kEntryHeight);
        OnClick(help, [&entry] { TfrmMsgForm5::PdShowDescription(entry.help, "說明", NoticeButton::OK); });
        row->addWidget(help);
    }
}

void Launcher::AddImportLink() {
    auto* link = Named<QPushButton>("Label2", spec_.importCaption);
    QFont underlined = link->font();
    underlined.setUnderline(true);
    link->setFont(underlined);
    link->setFlat(true);
    link->setAutoDefault(false);
    link->setCursor(Qt::PointingHandCursor);
    OnClick(link, spec_.importMediaFiles);
    Body().addWidget(link, 0, Qt::AlignHCenter);
}

bool Launcher::AcceptBan() {
    if (common::CheckBan(ban_->Ban())) {
        common::SetCurrBan(ban_->Ban());
        return true;
    }
    platform::MsgError(ban_->Ban().isEmpty() ? spec_.blankBanText : spec_.wrongBanText);
    ban_->setFocus();
    ban_->selectAll();
    return false;
}

void Launcher::Choose(const LauncherEntry& entry) {
    if (!AcceptBan()) {
        return;
    }
    const std::optional<database::TBanRec> business = FindBusiness(ban_->Ban());
    if (!business) {
        ban_->setFocus();
        ban_->selectAll();
    } else if (entry.isModal) {
        entry.open(*business);
    } else {
        openChosen_ = [&entry, business] { entry.open(*business); };
        accept();
    }
}

}  // namespace invoices
