/*
 * Opens the entry windows of a business, reusing one that is already open. Each launcher receives
 * a table of captions and functions that take the business; most of these come from the templates
 * here, so that one function per window type has the signature the table expects. Windows are told
 * apart by their form type and by the BAN of their business.
 */
#include "invoices/ui/screens.h"

#include "database/codes.h"
#include "invoices/ui/business.h"
#include "invoices/ui/invoice_book_form.h"
#include "invoices/ui/launcher.h"
#include "invoices/ui/lists/screens.h"
#include "invoices/ui/purchase_form.h"
#include "invoices/ui/sales_form.h"

namespace invoices {

namespace {

using database::TBanRec;

/// Brings the business's open window of that kind to the front; false when it has none.
template <class Form>
bool Activate(const TBanRec& business) {
    // Both the type and the BAN must match, so the sales and purchase windows of one business can
    // be open side by side.
    return widgets::ActivateOpenForm<Form>([&](const Form& form) { return form.Ban() == business.BAN; });
}

template <class Form>
void Open(const TBanRec& business) {
    if (!Activate<Form>(business)) {
        widgets::CurrentShell().OpenMdiChild(std::make_unique<Form>(business));
    }
}

/// While a business's purchase entry is open, every button of the purchase side leads there.
template <void (*OpenList)(const TBanRec&)>
void OpenUnlessPurchasesAreOpen(const TBanRec& business) {
    // The purchase window is tried first; OpenList runs only when this business has none open. The
    // list function is a template argument, so each instance is a plain function that fits an
    // entry's open field.
    if (!Activate<TfrmQAVWS111B>(business)) {
        OpenList(business);
    }
}

}  // namespace

void ShowSalesLauncher(MediaImport importMediaFiles) {
    // The form is a temporary that is destroyed once ShowModal returns, so it never becomes a
    // child window.
    const auto showBooks = [](const TBanRec& business) { TFrmQAVWS123(business).ShowModal(); };
    Launcher({.title = "銷項登錄",
              .note = "＊銷項資料登錄前請先完成購買發票登錄",
              .blankBanText = "統一編號必須登打",
              .wrongBanText = "統一編號登打錯誤",
              .entries = {{.caption = "銷項資料登錄", .open = Open<TfrmQAVWS121B>},
                          {.caption = "營業人購買發票登錄", .open = showBooks, .isModal = true}},
              .importCaption = "匯入已建立進/銷項媒體檔(BAN.TXT)",
              .importMediaFiles = std::move(importMediaFiles)})
        .Run();
}

void OpenSalesEntry(const QString& ban) {
    // Nothing is opened when FindBusiness returns no business.
    if (const std::optional<TBanRec> business = FindBusiness(ban)) {
        Open<TfrmQAVWS121B>(*business);
    }
}

void ShowPurchaseLauncher(MediaImport importMediaFiles) {
    Launcher(
        {.title = "進項登錄",
         .blankBanText = database::GetErrorText("ERR2107"),
         .wrongBanText = database::GetErrorText("ERR2102"),
         .entries =
             {{.caption = "進項資料登錄", .open = Open<TfrmQAVWS111B>},
              {.caption = "購買舊乘人小汽車及機車進項憑證登錄",
               .open = OpenUnlessPurchasesAreOpen<OpenUsedVehicleForm>},
              {.caption = "向法院或行政執行機關拍定或承受貨物申報進項憑證登錄",
               .open = OpenUnlessPurchasesAreOpen<OpenAuctionForm>,
               .help = "取得法院或行政執行機關拍定或承受貨物之進項憑證，切勿於『進項登錄』作業重複登錄。"}},
         .importCaption = "匯入已建立進/銷項媒體檔(BAN.TXT、BAN.T03_U、BAN.T09_U)",
         .importMediaFiles = std::move(importMediaFiles)})
        .Run();
}

}  // namespace invoices
