#include "invoices/ui/lists/list_business_dialog.h"

#include <QFormLayout>

#include "common/identity.h"
#include "common/settings_files.h"
#include "database/codes.h"
#include "platform/prompter.h"
#include "widgets/ban_edit.h"
#include "widgets/dialog.h"

namespace invoices {
namespace {

constexpr int kWidthForCaption = 380;

std::optional<database::TBanRec> AcceptBusiness(const QString& ban) {
    if (!common::CheckBan(ban)) {
        platform::MsgError(database::GetErrorText("ERR2102"));
        return std::nullopt;
    }
    common::SetCurrBan(ban);
    std::optional<database::TBanRec> business = database::LoadBanRec(ban);
    if (!business) {
        platform::MsgError("找不到營業人建檔資料！");
    }
    return business;
}

}  // namespace

std::optional<database::TBanRec> AskForListBusiness(const QString& caption) {
    widgets::Dialog dialog(caption);
    dialog.setMinimumWidth(kWidthForCaption);
    auto* edit = widgets::Named<widgets::BanEdit>("MaskEdit1");
    auto* fields = new QFormLayout;
    fields->addRow("統一編號", edit);
    dialog.Body().addLayout(fields);

    std::optional<database::TBanRec> business;
    const auto goOn = [&] {
        business = AcceptBusiness(edit->Ban());
        if (business) {
            dialog.accept();
        } else {
            edit->setFocus();
            edit->selectAll();
        }
    };
    dialog.AddButton("繼續", "BitBtn1", goOn)->setDefault(true);
    dialog.AddRejectButton("離開", "BitBtn2");
    edit->setFocus();
    dialog.ShowModal();
    return business;
}

}  // namespace invoices
