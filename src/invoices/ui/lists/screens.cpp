#include "invoices/ui/lists/screens.h"

#include "invoices/lists/fixed_asset_list.h"
#include "invoices/ui/lists/auction_form.h"
#include "invoices/ui/lists/fixed_asset_form.h"
#include "invoices/ui/lists/list_business_dialog.h"
#include "invoices/ui/lists/used_vehicle_form.h"
#include "invoices/ui/lists/zero_tax_form.h"

namespace invoices {
namespace {

/// `prepare` only runs for a window that is not open yet.
template <class Form>
void OpenListForm(const database::TBanRec& business, void (*prepare)(const rules::RuleContext&) = nullptr) {
    if (widgets::ActivateOpenForm<Form>([&](const Form& form) { return form.Ban() == business.BAN; })) {
        return;
    }
    const rules::RuleContext context = rules::LoadRuleContext(business);
    if (prepare) {
        prepare(context);
    }
    widgets::CurrentShell().OpenMdiChild(std::make_unique<Form>(context));
}

}  // namespace

void OpenUsedVehicleForm(const database::TBanRec& business) {
    OpenListForm<TfrmQAVWS194>(business);
}

void OpenAuctionForm(const database::TBanRec& business) {
    OpenListForm<TfrmQAVWS202>(business);
}

void OpenZeroTaxList() {
    const widgets::MenuLock menuLock;
    if (const auto business = AskForListBusiness("(QAVWS180)零稅率資料登錄作業")) {
        OpenListForm<TQAVWS181_f>(*business, OfferZeroTaxCopy);
    }
}

void ShowFixedAssetList() {
    const widgets::MenuLock menuLock;
    if (const auto business = AskForListBusiness("(QAVWS200)固定資產退稅資料登錄作業")) {
        const rules::RuleContext context = rules::LoadRuleContext(*business);
        OfferFixedAssetCopies(context);
        TfrmQAVWS201{context}.ShowModal();
    }
}

}  // namespace invoices
