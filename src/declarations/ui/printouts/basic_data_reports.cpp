/*
 * Builds the printed lists of agents and of businesses, in which one record takes two or three
 * printed lines. BasicDataList sets up the title, the scope text and the height of a record. The
 * two report functions then add the columns line by line with AddLine and have the list built from
 * the loaded rows. Columns are small descriptions with a function that turns a row into text, and
 * that function runs later, during Build.
 */
#include <QMap>

#include "database/letterhead.h"
#include "declarations/ui/printouts/list_parts.h"
#include "declarations/ui/printouts/reports.h"

namespace declarations {
namespace {

// The lambda keeps the bare pointer, so prefix must outlive the list, as a string literal does.
RowList::Column TelephoneColumn(const QString& caption, double width, const char* prefix) {
    return {{caption, width, Qt::AlignLeft},
            [prefix](const ListRow& row) { return database::TelephoneOf(row, prefix); }};
}

/// Prints what a stored code means.
RowList::Column MeaningColumn(const QString& caption, double width, const char* column,
                              const QMap<QString, QString>& meanings, const QString& otherwise = {}) {
    // A code missing from the map prints otherwise. For DCRD_MK, Y prints 有 and anything else
    // prints 無. For VAT_FLG_MODE no fallback is given, so an unknown code leaves the cell blank.
    // The map is copied into the lambda, but column is kept as a pointer and must be a literal or
    // live as long.
    return {{caption, width},
            [=](const ListRow& row) { return meanings.value(row.Text(column), otherwise); }};
}

// The number of lines must equal the number of AddLine calls that follow, because it fixes the
// height of captions and rows: 2 lines give 12.4 and 3 lines give 18.6.
RowList BasicDataList(const QString& title, const QString& code, const QString& scope, int lines) {
    constexpr double kLineHeight = 6.2;
    RowList list{
        .title = title,
        .layout = {.points = 10, .captionHeight = kLineHeight * lines, .rowHeight = kLineHeight * lines}};
    list.header = {18, [=](reports::Page& page, QRectF area, const RowList::Sheet& sheet) {
                       // Cuts 11 of the 18 off for the title, which leaves 7 for the scope text
                       // below it.
                       DrawListTitle(page, reports::CutTop(area, 11), title, code, sheet);
                       page.Text(area, scope, kListText);
                   }};
    return list;
}

QString ScopeText(const BusinessScope& scope) {
    QString range = "全部範圍";
    // If both a prefix and a county were set, just the prefix would be named.
    if (!scope.losnPrefix.isEmpty()) {
        range = "稅籍編號前兩碼：" + scope.losnPrefix;
    } else if (!scope.county.isEmpty()) {
        range = "縣市代號：" + scope.county;
    }
    return "列印範圍：" + range + "　　　列印順序：" + (scope.sortByLosn ? "稅籍編號" : "統一編號");
}

}  // namespace

reports::Document AgentListReport(ListRows rows) {
    RowList list = BasicDataList("代理人基本資料清單", "[QAVWR191]", "", 2);
    // The widths of each line add up to 277, here 25 + 140 + 46 + 66, and the second line repeats
    // them so that the columns stand under one another. A change to one width needs a matching
    // change elsewhere in its line.
    AddLine(list, {CodeColumn("統一編號", 25, "AGENT_BAN_IDN"), NameColumn("代理人名稱", 140, "AGENT_BAN_NM"),
                   TelephoneColumn("代理人電話", 46, "AGENT_BANTEL"),
                   NameColumn("電子郵件信箱", 66, "AGENT_BANEMAIL")});
    AddLine(list, {NameColumn("承辦聯絡人", 25, "AGENT_CONTACTNAME"),
                   NameColumn("代理人地址", 140, "AGENT_BANADDR"),
                   TelephoneColumn("聯絡人電話", 46, "AGENT_CONTACTTEL"),
                   NameColumn("聯絡人電子信箱", 66, "AGENT_CONTACTEMAIL")});
    return list.Build(std::move(rows));
}

reports::Document BusinessListReport(const BusinessScope& scope, ListRows rows) {
    RowList list = BasicDataList("營業人基本資料清單", "[QAVWR192]", ScopeText(scope), 3);
    AddLine(list, {CodeColumn("統一編號", 20, "BAN"), NameColumn("營業人名稱", 80, "BAN_NM_X30"),
                   CodeColumn("稅籍編號", 22, "VAT_LOSN_X9"), NameColumn("負責人姓名", 34, "RESP_NM_X30"),
                   MeaningColumn("申報種類", 19, "VAT_FLG_MODE", {{"1", "按期申報"}, {"2", "按月申報"}}),
                   MeaningColumn(
                       "總繳代號", 42, "TOTAL_PAID_MK",
                       {{"0", "單一機構報繳"}, {"1", "總機構彙總報繳"}, {"2", "各單位(分支機構)分別申報"}}),
                   MeaningColumn("直接扣抵法", 20, "DCRD_MK", {{"Y", "有"}}, "無"),
                   MeaningColumn("進銷資料並總公司合併申報", 40, "PS_TO_HEAD_MK", {{"Y", "有"}}, "無")});
    // The widths follow the edges of the first line: 122 is 20 + 80 + 22, the next 34 is the same
    // column, and 61 is 19 + 42. The last 60 fills the line up to 277, and the line below splits
    // it into 35 and 25.
    AddLine(list, {NameColumn("營業地址", 122, "BAN_ADDR_X100"), NameColumn("聯絡人姓名", 34, "AGENT_NM_X30"),
                   TelephoneColumn("聯絡人電話", 61, "AGENT_TEL"),
                   CodeColumn("代理人統一編號", 60, "AGENT_BAN_IDN")});
    AddLine(list, {NameColumn("登錄文(字)號", 122, "DECLNT_CER"), NameColumn("申報人姓名", 34, "DECLNT"),
                   TelephoneColumn("申報人電話", 61, "DECLNT_TEL"),
                   CodeColumn("申報人身份證字號", 35, "DECLNT_IDN"),
                   MeaningColumn("申報情形", 25, "DECL_MK", {{"1", "自行申報"}, {"2", "委託申報"}})});
    return list.Build(std::move(rows));
}

}  // namespace declarations
