#include "transfer/ui/screens.h"

#include "transfer/export/text_export.h"
#include "transfer/tables.h"
#include "transfer/ui/export_dialog.h"
#include "widgets/choosers/database_chooser.h"

namespace transfer {
namespace {

/// Runs the transfer unless the chooser was cancelled.
void RunFor(const std::optional<widgets::BanSelection>& selection,
            void (*transfer)(const QString& folder, const QStringList& keys)) {
    if (selection) {
        transfer(selection->folder, selection->bans);
    }
}

}  // namespace

void ShowInvoiceExport(int pathIndex, const QString& ban) {
    ExportDialog(ExportDialog::Files::InvoicesAndLists, pathIndex, ban).ShowModal();
}

void ShowDeclarationExport(const QString& ban) {
    ExportDialog(ExportDialog::Files::Declarations, common::kUpLoadPathIndex, ban).ShowModal();
}

void RunExpApplyer() {
    RunFor(widgets::SelectApplicants("營業人基本資料轉出"), WriteApplicantFile);
}

void RunExpAgentContact() {
    RunFor(widgets::SelectAgents("代理申報人基本資料轉出"), WriteAgentFile);
}

void RunExpZTX() {
    RunFor(widgets::SelectBansOfTable(kZeroTaxTable, "零稅率 DB 資料轉出"), ExportZeroTaxDbText);
}

void RunExpInvoiceBooks() {
    RunFor(widgets::SelectBansOfTable(kInvoiceBookTable, "營業人購買發票 DB 資料轉出"),
           ExportInvoiceBookText);
}

}  // namespace transfer
