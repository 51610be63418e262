/*
 * Runs the two steps that work on chosen .TXT files: auditing them and renumbering them. Each lets
 * the user choose files first and does nothing to them when the choice is cancelled.
 */
#include "audit/invoice_audit.h"
#include "audit/serial_renumbering.h"
#include "audit/ui/first_serial_dialog.h"
#include "audit/ui/notices.h"
#include "audit/ui/screens.h"
#include "common/log.h"
#include "widgets/choosers/file_chooser.h"
#include "widgets/notice_forms.h"

namespace audit {

void RunQav210() {
    LogInvoiceAuditStart();
    common::WriteLog("RunQav210_3");
    const auto chosen = widgets::SelectFiles(
        {.patterns = {"*.TXT"}, .caption = "進銷項資料審核", .offerErrorListPreview = true});
    if (!chosen) {
        return;
    }
    // The preview wish is read only now, because the file chooser above is what offers it.
    const InvoiceAuditOutcome outcome =
        AuditInvoiceFiles({chosen->folder, chosen->bans, widgets::WantsErrorListPreview()});
    if (outcome.completed) {
        widgets::TfrmMsgForm2::PdShowDescription(
            "若有「零稅率(.T02)、固定資產退稅(.T08)資料」，請執行零稅率、固定資產退稅資料審核。", "注意",
            widgets::NoticeButton::OK);
    }
    // Stands outside the test above, so the offices found are reported even when the audit was not
    // completed.
    ShowAbolishedOfficeNotice(outcome.abolishedOffices);
}

void RunQav270() {
    if (const auto chosen =
            widgets::SelectFiles({.patterns = {"*.TXT"}, .caption = "進銷項媒體檔流水號轉換"})) {
        // Each call opens a new dialog, so no number typed earlier is carried over to the next
        // file.
        RenumberInvoiceFiles(chosen->folder, chosen->bans, [] { return TBUYSALE_SERIAL().Ask(); });
    }
}

}  // namespace audit
