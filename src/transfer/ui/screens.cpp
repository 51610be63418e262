/*
 * Opens the screens and choosers of the file transfers, and ties each to the function that does
 * the work. Exports and imports with a plain chooser go through RunFor, which passes the chosen
 * folder and keys on. The others show a dialog of their own, which calls its transfer itself.
 */
#include "transfer/ui/screens.h"

#include "transfer/export/text_export.h"
#include "transfer/import/import_runs.h"
#include "transfer/tables.h"
#include "transfer/ui/basic_data_import_dialog.h"
#include "transfer/ui/export_dialog.h"
#include "transfer/ui/list_import_dialog.h"
#include "transfer/ui/merge_dialog.h"
#include "widgets/choosers/database_chooser.h"
#include "widgets/choosers/file_chooser.h"

namespace transfer {
namespace {

/// Runs the transfer unless the chooser was cancelled.
void RunFor(const std::optional<widgets::BanSelection>& selection,
            void (*transfer)(const QString& folder, const QStringList& keys)) {
    // An empty optional means that the user cancelled, so nothing is transferred and no message
    // appears here.
    if (selection) {
        transfer(selection->folder, selection->bans);
    }
}

}  // namespace

void ShowInvoiceExport(int pathIndex, const QString& ban) {
    // The dialog is a temporary that lives until the end of this statement, so it is destroyed
    // once ShowModal returns.
    ExportDialog(ExportDialog::Files::InvoicesAndLists, pathIndex, ban).ShowModal();
}

void ShowDeclarationExport(const QString& ban) {
    // The path index is fixed here, while the invoice export takes it from its caller.
    ExportDialog(ExportDialog::Files::Declarations, common::kUpLoadPathIndex, ban).ShowModal();
}

void RunExpApplyer() {
    RunFor(widgets::SelectApplicants("營業人基本資料轉出"), WriteApplicantFile);
}

void RunExpAgentContact() {
    RunFor(widgets::SelectAgents("代理申報人基本資料轉出"), WriteAgentFile);
}

void RunExpZTX() {
    // The table constant decides which businesses are offered, so it has to name the table that
    // the export function reads.
    RunFor(widgets::SelectBansOfTable(kZeroTaxTable, "零稅率 DB 資料轉出"), ExportZeroTaxDbText);
}

void RunExpInvoiceBooks() {
    RunFor(widgets::SelectBansOfTable(kInvoiceBookTable, "營業人購買發票 DB 資料轉出"),
           ExportInvoiceBookText);
}

void RunImpBuySale() {
    // Files of either pattern go to the same import function.
    RunFor(widgets::SelectFiles({{"*.TXT", "*.T09_U"}, "進銷項資料匯入"}), ImportInvoiceFiles);
}

void RunImpTaxRtn() {
    RunFor(widgets::SelectFiles({{"*.TET_U"}, "申報書資料匯入"}), ImportDeclarationFiles);
}

void RunImpDedu() {
    RunFor(widgets::SelectFiles({{"*.T01"}, "直接扣抵資料匯入"}), ImportDeductScheduleFiles);
}

void RunImpAdjuTax() {
    RunFor(widgets::SelectFiles({{"*.T07"}, "年底調整表資料匯入"}), ImportTaxAdjustmentFiles);
}

void ShowZeroTaxImport() {
    // The extension needs its dot, since the dialog puts it straight after an asterisk: ".T02"
    // searches for "*.T02".
    ListImportDialog("[QAVWS184]零稅率資料匯入作業", ".T02", ImportZeroTaxFiles).Choose();
}

void ShowFixedAssetImport() {
    ListImportDialog("[QAVWS185]固定資產退稅資料匯入作業", ".T08_U", ImportFixedAssetFiles).Choose();
}

void ShowBasicDataImport() {
    TFrmQAVWS161().ShowModal();
}

void RunImpZTX() {
    // The two imports of DB text name kDbPathIndex, as the basic data dialog does; the media file
    // choosers above leave the index at its default.
    RunFor(widgets::SelectFiles({{"*.D02_U"}, "零稅率DB文字檔資料轉入", common::kDbPathIndex}),
           ImportZeroTaxDbText);
}

void RunImpInvoiceBooks() {
    RunFor(widgets::SelectFiles({{"*.BI"}, "營業人購買發票DB文字檔資料轉入", common::kDbPathIndex}),
           ImportInvoiceBookText);
}

void ShowInvoiceMerge() {
    TfrmMergeBuySale().ShowModal();
}

}  // namespace transfer
