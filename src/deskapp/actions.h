#pragma once

#include <functional>
#include <map>

namespace deskapp {

class TQAVMainFormU8;

/// Everything that the menu and the flow guide can start.
enum class Action {
    // Basic data
    Businesses,
    ConvertBusiness,
    Agents,
    PrintBasicData,
    // Entry
    Purchases,
    Sales,
    ZeroTaxList,
    FixedAssetList,
    Declaration,
    Schedule1,
    Schedule2,
    AdjustByRatio,
    AdjustDirectly,
    PaymentMethod,
    // Export, import and merge
    ExportInvoices,
    ExportLists,
    ExportDeclaration,
    ImportInvoices,
    ImportZeroTaxList,
    ImportDeclaration,
    ImportDeduction,
    ImportAdjustment,
    ImportFixedAssetList,
    ImportBasicData,
    ExportBusinesses,
    ExportAgents,
    ImportZeroTaxText,
    ExportZeroTaxText,
    ImportInvoiceBooks,
    ExportInvoiceBooks,
    MergeInvoiceFiles,
    // Printing
    PrintVouchers,
    PrintPurchases,
    PrintSales,
    PrintLists,
    PrintDeclaration,
    PrintSchedules,
    PrintAdjustment,
    PrintReceipts,
    // Steps of QavAudit
    AuditInvoices,
    PrintStatistics,
    AuditLists,
    AuditDeclaration,
    CrossCheck,
    Upload,
    UploadBatch,
    Reissue,
    Renumber,
    // The web
    PasswordPage,
    QuestionsPage,
    PaymentSite,
    TaxPortal,
    FilingHome,
    FilingRecords,
    Chat,
    MailSupport,
    // The program itself
    ChangePeriod,
    TileWindows,
    CascadeWindows,
    About,
    CheckVersion,
    Guide800,
    Guide1024,
    Guide1920,
    Exit,
};

struct ActionEntry {
    std::function<void()> run;
    /// Whether the menu and the guide offer it just now; empty means always.
    std::function<bool()> isAvailable;
};

using ActionTable = std::map<Action, ActionEntry>;

ActionTable MakeActions(TQAVMainFormU8& window);

}  // namespace deskapp
