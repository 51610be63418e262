/*
 * Holds the main menu as data: a table of items and a table of keys that open a menu of the bar.
 * The window walks the items in order and creates a menu when its caption first occurs, so the
 * order here decides the order of the menus as well as that of their items. An item only names its
 * Action; what that runs is found in the window's action table.
 */
#include "deskapp/menu.h"

namespace deskapp {
namespace {

// Menus are matched by caption, so the part before "/" must be spelled alike in the four paths
// that share it; a deviating one would put a second menu on the bar. The letter after "&" is the
// menu's Alt key, here Alt+A.
constexpr char kBasicData[] = "基本資料登錄(&A)";
constexpr char kInvoices[] = "申報資料作業(&B)/進、銷項資料建檔(&A)";
constexpr char kZeroTax[] = "申報資料作業(&B)/零稅率資料建檔(&B)";
constexpr char kFixedAssets[] = "申報資料作業(&B)/固定資產退稅資料建檔(&C)";
constexpr char kDeclaration[] = "申報資料作業(&B)/申報書資料建檔(&D)";
constexpr char kMediaImport[] = "媒體檔匯入(&D)";
constexpr char kDatabaseText[] = "資料庫轉檔(&E)";
constexpr char kOther[] = "其他(&F)";
// Used by both tables: Ctrl+W has to find the very menu that the window items created.
constexpr char kWindows[] = "視窗排列(&W)";
constexpr char kVersion[] = "版本(&V)";

}  // namespace

const std::vector<MenuItem>& MainMenuItems() {
    using enum Action;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Several items may share an Action, as ExportLists shows. Text after "\t" appears in
    // the shortcut column without binding the key, and an item without a fourth value has no
    // shortcut.
    static const std::vector<MenuItem> items{
        {kBasicData, "營業人基本資料登錄", Businesses, "Ctrl+B"},
        {kBasicData, "營業人基本資料轉換", ConvertBusiness, "Ctrl+E"},
        {kBasicData, "代理人基本資料建檔", Agents, "Ctrl+F"},
        {kBasicData, "離開(&Q)", Exit, "F12"},
        {kInvoices, "進項資料登錄作業", Purchases, "Ctrl+G"},
        {kInvoices, "銷項資料登錄作業", Sales, "Ctrl+H"},
        {kInvoices, "進銷項資料轉檔作業", ExportInvoices, "Ctrl+I"},
        {kInvoices, "進銷項資料列印作業", PrintVouchers, "Ctrl+J"},
        // Ctrl+I opens the same export screen as these two items, but a key can belong to one item only.
        {kZeroTax, "零稅率資料登錄作業", ZeroTaxList, "Ctrl+K"},
        {kZeroTax, "零稅率資料轉檔作業\tCtrl+I", ExportLists},
        {kZeroTax, "零稅率資料列印作業", PrintLists, "Ctrl+M"},
        {kFixedAssets, "固定資產退稅資料登錄作業", FixedAssetList},
        {kFixedAssets, "固定資產退稅資料轉檔作業\tCtrl+I", ExportLists},
        {kFixedAssets, "固定資產退稅資料列印作業", PrintLists},
        {kDeclaration, "申報書資料登錄作業", Declaration, "Ctrl+N"},
        {kDeclaration, "直接扣抵法之進項稅額分攤明細資料登錄作業(附表一)", Schedule1, "Ctrl+O"},
        {kDeclaration, "直接扣抵法之進口貨務及購買國外勞務應納營業稅額資料登錄作業(附表二)", Schedule2,
         "Ctrl+P"},
        {kDeclaration, "申報書資料轉檔作業", ExportDeclaration, "Ctrl+R"},
        {kDeclaration, "申報書資料列印作業", PrintDeclaration, "Ctrl+T"},
        {kMediaImport, "進銷項資料(&A) (TXT、T03_U、T09_U)", ImportInvoices},
        {kMediaImport, "零稅率資料(&B)", ImportZeroTaxList},
        {kMediaImport, "申報書資料(&C)", ImportDeclaration},
        {kMediaImport, "直接扣抵項(&D)", ImportDeduction},
        {kMediaImport, "年底調整表資料(&E)", ImportAdjustment},
        {kMediaImport, "固定資產退稅資料", ImportFixedAssetList},
        {kDatabaseText, "基本資料轉入(&A)", ImportBasicData},
        {kDatabaseText, "營業人資料轉出(&B)", ExportBusinesses},
        {kDatabaseText, "代理人資料轉出(&C)", ExportAgents},
        {kDatabaseText, "零稅率資料轉入(&D)", ImportZeroTaxText},
        {kDatabaseText, "零稅率資料轉出(&E)", ExportZeroTaxText},
        {kDatabaseText, "營業人購買發票轉入(&F)", ImportInvoiceBooks},
        {kDatabaseText, "營業人購買發票轉出(&G)", ExportInvoiceBooks},
        {kOther, "進銷項流水號重整(&A)", Renumber},
        {kOther, "進銷項媒體檔合併(&B)", MergeInvoiceFiles},
        {kOther, "所屬年月份變更(&C)", ChangePeriod},
        {kOther, "申報書收執聯補發(&D)", Reissue},
        {kOther, "簡易密碼申請(網頁)(&Y)", PasswordPage},
        {kOther, "申報常見問題(網頁)(&Z)", QuestionsPage},
        {kWindows, "水平並排(&H)", TileWindows},
        {kWindows, "重疊顯示(&V)", CascadeWindows},
        {kVersion, "版本資訊(&V)", About},
        {kVersion, "版本檢查(&C)", CheckVersion},
        {kVersion, "申報流程800x600(&W)", Guide800, "Ctrl+Alt+A"},
        {kVersion, "申報流程1024x768(&W)", Guide1024, "Ctrl+Alt+B"},
        {kVersion, "申報流程1920x1080(&W)", Guide1920, "Ctrl+Alt+C"},
    };
    return items;
}

const std::vector<MenuShortcut>& MenuShortcuts() {
    // Only captions of the bar work here: the window looks for them there and would add an empty
    // menu for an unknown one.
    static const std::vector<MenuShortcut> shortcuts{{kWindows, "Ctrl+W"}};
    return shortcuts;
}

}  // namespace deskapp
