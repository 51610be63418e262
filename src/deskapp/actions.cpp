/*
 * Builds the table that ties every Action to the code that starts it and, for some, to a test of
 * whether it can be offered now. Six functions each give the part for one subject, and MakeActions
 * merges the parts into one map. Entries either call a screen of another module or run the audit
 * program as a separate process and wait for it. Nothing is started or tested while the table is
 * built; that happens when an entry's function is called. The window's own entries refer to the
 * main window, so the table must not be used after it is gone.
 */
#include "deskapp/actions.h"

#include <QApplication>

#include "appbase/main_window_parts.h"
#include "appbase/splash.h"
#include "appbase/start_up.h"
#include "basicdata/ui/screens.h"
#include "common/program_names.h"
#include "common/work_period.h"
#include "database/old_windows.h"
#include "declarations/ui/printouts/screens.h"
#include "declarations/ui/screens.h"
#include "deskapp/losn_notice.h"
#include "deskapp/main_window.h"
#include "invoices/ui/lists/screens.h"
#include "invoices/ui/screens.h"
#include "platform/files.h"
#include "platform/instance_lock.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/prompter.h"
#include "transfer/ui/screens.h"
#include "upload/ui/screens.h"
#include "widgets/web_links.h"

namespace deskapp {
namespace {

using enum Action;

/// The windows' program itself: the steps have dialogs, and QavAudit would only hand them on to it.
QString AuditProgram() {
    return platform::ProgramFile(common::kAuditWindowProgram);
}

// Asked anew on each call and not remembered, so the steps' availability follows the file while
// the program runs.
bool HasAuditProgram() {
    return platform::FileExists(AuditProgram());
}

// Passes the step code and the work period as the two arguments and returns only when the other
// program has ended. The period is read at the time of the call, so a period changed after the
// table was built is the one that counts.
bool RunAuditProgram(const QString& code) {
    // A click on this program's window would bury the step's window under one that takes no input.
    const QObject whileRunning;
    // whileRunning is the context of the connection: it is destroyed when the function returns,
    // which cuts the connection, so later focus changes no longer bring the other program forward.
    // The handler gets null when the focus leaves this program's windows, and then there is
    // nothing to do.
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &whileRunning, [](const QWindow* focused) {
        if (focused) {
            platform::InstanceLock::ActivateHolderOf(common::kAuditInstanceName);
        }
    });
    return platform::RunProgramAndWait(AuditProgram(), {code, common::gWorkPeriod});
}

// The closure keeps the pointer and not a copy of the text, so the code must be a string that
// lives as long as the table; the callers pass literals. A false result from the run becomes a
// message here, so callers need no handling of their own.
ActionEntry AuditStep(const char* code, std::function<bool()> isAvailable = HasAuditProgram) {
    const auto run = [code] {
        if (!RunAuditProgram(code)) {
            platform::ShowMessage("檢查系統不存在!");
        }
    };
    return {run, std::move(isAvailable)};
}

// Wraps the run of an ordinary step in a check that is made at each click. When the check returns
// true, the step does not start and nothing is shown from here.
ActionEntry UploadStep(const char* code) {
    const auto run = [step = AuditStep(code)] {
        if (!database::FnChkOSandIfOverDay20180820AM08()) {
            step.run();
        }
    };
    // The test is given again because the wrapped entry, with its own test, is hidden inside the
    // closure.
    return {run, HasAuditProgram};
}

ActionEntry Link(const char* key) {
    return {[key] { widgets::OpenLink(key); }};
}

/// Leaves the main loop without the main window's question.
void EndProgramUnless(bool goOn) {
    // exit() without an argument makes exec return 0, so the program ends with the code for
    // success. It only asks the loop to stop; the code after this call still runs first.
    if (!goOn) {
        QApplication::exit();
    }
}

// The sheet opens only on OK; any other answer leaves without it. The two counts in the text both
// cover one year: 6 records of two months each, or 12 of one month.
void ShowAdjustment(rules::AdjustmentMethod method) {
    const platform::Message explanation{
        .text =
            "稅額調整表登錄說明：\r\r若需申報稅額調整表，請依據申報資料填寫所屬起迄年月之間每期/"
            "月的調整資料。\r\r"
            "如不需跨年調整，按期申報者應填寫6筆記錄，按月申報者應填12筆記錄。\r\r如有疑議請逕洽所轄Venhal。",
        .kind = platform::MessageKind::Confirmation};
    if (platform::MsgCustom(explanation) == platform::Button::OK) {
        declarations::ShowAnnualAdjustment(method);
    }
}

// Unlike ShowAdjustment, this shows no message of its own: the explanation goes to the form as an
// argument.
void RegisterPaymentMethod() {
    upload::ShowPaymentMethodForm(
        "繳稅方式登錄說明：\r\r1.無應納稅額及網際網路繳納稅款之營業人請按「Cancel」略過此步驟。\r\r"
        "2.已赴代收稅款機構繳納稅額之營業人應登錄相關繳納資料。\r\r"
        "3.尚未繳納稅額之營業人應勾選[尚未繳納]，並應於繳款期限內繳納。");
}

// Some lambdas here hand a function of one module to a screen of another: the business form gets
// the notice about a changed number, the two launchers get the invoice import, and the choice of
// returns gets the sales entry. The modules are joined at this point, so a change to one of those
// signatures shows up here.
ActionTable EntryActions() {
    return {
        {Businesses, {[] { basicdata::OpenApplicantForm(ShowLosnChangeNotice); }}},
        {ConvertBusiness, {basicdata::ShowConversionDialog}},
        {Agents, {basicdata::OpenAgentForm}},
        {Purchases, {[] { invoices::ShowPurchaseLauncher(transfer::RunImpBuySale); }}},
        {Sales, {[] { invoices::ShowSalesLauncher(transfer::RunImpBuySale); }}},
        {ZeroTaxList, {invoices::OpenZeroTaxList}},
        {FixedAssetList, {invoices::ShowFixedAssetList}},
        {Declaration, {[] { declarations::ChooseDeclarationForm(invoices::OpenSalesEntry); }}},
        {Schedule1, {declarations::OpenApportionmentSchedule}},
        {Schedule2, {declarations::OpenForeignServicesSchedule}},
        {AdjustByRatio, {[] { ShowAdjustment(rules::AdjustmentMethod::Proportional); }}},
        {AdjustDirectly, {[] { ShowAdjustment(rules::AdjustmentMethod::Direct); }}},
        {PaymentMethod, {RegisterPaymentMethod}},
    };
}

ActionTable TransferActions() {
    // The first two entries open the same export dialog and differ only in the path index. Calls
    // that leave out arguments need a lambda, since a plain function pointer does not carry
    // default arguments.
    return {
        {ExportInvoices, {[] { transfer::ShowInvoiceExport(transfer::kNoPathIndex); }}},
        {ExportLists, {[] { transfer::ShowInvoiceExport(); }}},
        {ExportDeclaration, {[] { transfer::ShowDeclarationExport(); }}},
        {ImportInvoices, {transfer::RunImpBuySale}},
        {ImportZeroTaxList, {transfer::ShowZeroTaxImport}},
        {ImportDeclaration, {transfer::RunImpTaxRtn}},
        {ImportDeduction, {transfer::RunImpDedu}},
        {ImportAdjustment, {transfer::RunImpAdjuTax}},
        {ImportFixedAssetList, {transfer::ShowFixedAssetImport}},
        {ImportBasicData, {transfer::ShowBasicDataImport}},
        {ExportBusinesses, {transfer::RunExpApplyer}},
        {ExportAgents, {transfer::RunExpAgentContact}},
        {ImportZeroTaxText, {transfer::RunImpZTX}},
        {ExportZeroTaxText, {transfer::RunExpZTX}},
        {ImportInvoiceBooks, {transfer::RunImpInvoiceBooks}},
        {ExportInvoiceBooks, {transfer::RunExpInvoiceBooks}},
        {MergeInvoiceFiles, {transfer::ShowInvoiceMerge}},
    };
}

ActionTable PrintActions() {
    using declarations::DeclarationPrintout;
    using declarations::VoucherList;
    // The three voucher entries share one dialog and differ in the list they pass; the first
    // passes none.
    return {
        {PrintBasicData, {declarations::ShowBasicDataPrint}},
        {PrintVouchers, {[] { declarations::ShowVoucherListPrint(); }}},
        {PrintPurchases, {[] { declarations::ShowVoucherListPrint(VoucherList::Purchases); }}},
        {PrintSales, {[] { declarations::ShowVoucherListPrint(VoucherList::Sales); }}},
        {PrintLists, {declarations::ShowRefundListPrint}},
        {PrintDeclaration, {[] { declarations::ShowDeclarationPrint(DeclarationPrintout::Declaration); }}},
        {PrintSchedules, {[] { declarations::ShowDeclarationPrint(DeclarationPrintout::Schedules); }}},
        {PrintAdjustment, {[] { declarations::ShowAdjustmentPrint(); }}},
        {PrintReceipts, {upload::PrintUploadReceipts}},
    };
}

ActionTable AuditActions() {
    // Two steps replace the usual test for the program's file. Reissue goes by
    // HasReissuableUpload, and Renumber passes an empty function, so it is offered even when the
    // file is absent; a run that fails then ends in the message of AuditStep.
    return {
        {AuditInvoices, AuditStep("QAV210")}, {PrintStatistics, AuditStep("QAV212R")},
        {AuditLists, AuditStep("QAV290")},    {AuditDeclaration, AuditStep("QAV220")},
        {CrossCheck, AuditStep("QAV230")},    {Upload, UploadStep("QAV250")},
        {UploadBatch, UploadStep("QAV280")},  {Reissue, AuditStep("WS004", upload::HasReissuableUpload)},
        {Renumber, AuditStep("QAV270", {})},
    };
}

ActionTable WebActions() {
    return {
        {PasswordPage, Link("PasswordApplication")},
        {QuestionsPage, Link("FilingQuestions")},
        {PaymentSite, Link("PaymentSite")},
        {TaxPortal, Link("TaxPortal")},
        {FilingHome, Link("FilingHome")},
        {FilingRecords, Link("FilingRecords")},
        {Chat, {appbase::OpenChat}},
        {MailSupport, {widgets::MailSupport}},
    };
}

// The lambdas refer to the window itself and not to this function's parameter, so they stay valid
// after the return. Exit closes the window and so passes through its question, whereas About and
// CheckVersion leave the main loop directly when their call returns false.
ActionTable WindowActions(TQAVMainFormU8& window) {
    return {
        {ChangePeriod, {[&] { window.ChangePeriod(); }}},
        {TileWindows, {[&] { window.Area().tileSubWindows(); }}},
        {CascadeWindows, {[&] { window.Area().cascadeSubWindows(); }}},
        {About, {[] { EndProgramUnless(appbase::ShowSplash(appbase::SplashMode::About)); }}},
        {CheckVersion,
         {[] { EndProgramUnless(appbase::CheckVersionWhenOnline(appbase::OfflineNote::NotLogged)); }}},
        {Guide800, {[&] { window.ShowGuide("800"); }}},
        {Guide1024, {[&] { window.ShowGuide("1024"); }}},
        {Guide1920, {[&] { window.ShowGuide("1920"); }}},
        {Exit, {[&] { window.close(); }}},
    };
}

}  // namespace

ActionTable MakeActions(TQAVMainFormU8& window) {
    ActionTable actions = EntryActions();
    // merge moves over only the keys that the target lacks. If an Action stood in two parts, the
    // earlier part would win and the later entry would be dropped without notice, so each Action
    // belongs in one part only.
    actions.merge(TransferActions());
    actions.merge(PrintActions());
    actions.merge(AuditActions());
    actions.merge(WebActions());
    actions.merge(WindowActions(window));
    return actions;
}

}  // namespace deskapp
