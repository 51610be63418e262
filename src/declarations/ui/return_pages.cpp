/*
 * Describes forms 401, 403 and 404 as plain data: trees of pages whose tables hold box numbers.
 * PagesOf picks the tree for a kind, and small builders turn lists of box numbers into rows. Forms
 * 401 and 403 share the general sales, purchases and bonded sales parts, so a change to one of
 * those builders shows in both.
 */
#include "declarations/ui/return_pages.h"

namespace declarations {
namespace {

/// A line for each box.
BoxTable List(const QString& heading, std::initializer_list<int> boxes) {
    BoxTable table{{"項目", heading}, {}, {2, 1}};
    for (const int box : boxes) {
        // Box 73 gives {-73, 73}, its caption and then its amount.
        table.rows.push_back({-box, box});
    }
    return table;
}

/// A line for each amount, with its tax in the next box.
BoxTable Taxed(const QString& heading, std::initializer_list<int> amounts) {
    // This box has no tax beside it: the next number, 63, is an amount with a line of its own. Its
    // tax cell is therefore left unused, while box 52 gives {-52, 52, 53}.
    constexpr int kExemptRevenue = 62;
    BoxTable table{{"項目", heading, "稅額"}, {}, {2, 1, 1}};
    for (const int box : amounts) {
        table.rows.push_back({-box, box, box == kExemptRevenue ? 0 : box + 1});
    }
    return table;
}

// The last column holds captions as well as amounts: -7 and -15 stand one row above boxes 7 and
// 15, which have no caption in their own row.
BoxTable GeneralSales() {
    return {{"項目", "應稅銷售額", "稅額", "零稅率銷售額"},
            {{-1, 1, 2, -7},
             {-5, 5, 6, 7},
             {-9, 9, 10, -15},
             {-13, 13, 14, 15},
             {-17, 17, 18, 19},
             {-21, 21, 22, 23}},
            {4, 3, 3, 3}};
}

ReturnPage Purchases() {
    BoxTable table{{"項目", "進貨及費用 金額", "進貨及費用 稅額", "固定資產 金額", "固定資產 稅額"},
                   {},
                   {2, 1, 1, 1, 1}};
    // Each number starts a run of four: 28 fills its row with 28 and 29, then 30 and 31 for fixed
    // assets. The list is in screen order, not numeric order, hence 78 before 40.
    for (const int box : {28, 32, 36, 78, 40, 44}) {
        table.rows.push_back({-box, box, box + 1, box + 2, box + 3});
    }
    // This row has two amounts and no taxes, so it does not fit the run of four.
    table.rows.push_back({-48, 48, 0, 49, 0});
    return {"進項", {table}};
}

ReturnPage BondedSales() {
    return {"免開立發票銷售額", {List("銷售額", {rules::kBondedSalesBox})}};
}

std::vector<ReturnPage> PagesOf401() {
    const ReturnPage byVoucher{{}, {GeneralSales()}};
    // The widths repeat those of GeneralSales, so the total lines up with the columns of the page
    // above it.
    const BoxTable total{{}, {{-25, 25, -27, 27}}, {4, 3, 3, 3}};
    return {{"銷項", {total}, {byVoucher}},
            Purchases(),
            {"進口貨物及國外勞務", {List("金額", {73, 74})}},
            {"稅額計算", {List("稅額", {101, 107, 108, 110, 111, 112, 113, 114, 115})}},
            BondedSales()};
}

std::vector<ReturnPage> PagesOf403() {
    const std::vector<ReturnPage> sales = {
        {"銷項(一般)", {GeneralSales()}},
        {"免稅銷售額", {List("免稅銷售額", {4, 8, 12, 16, 20, 24})}},
        {"銷項(特種)", {Taxed("銷售額", {52, 54, 84, 56, 60, 62, 63, 65})}}};
    const BoxTable total{{}, {{-25, 25, -26, 26, -27, 27}}, {1, 2, 1, 2, 1, 2}};
    const BoxTable imports{
        {"項目", "金額(給付額)", "營業稅額", "應納稅額"}, {{-73, 73, 0, 0}, {-74, 74, 75, 76}}, {1, 1, 1, 1}};
    // The fourteen lines of the tax calculation are split into two lists of seven, which stand
    // side by side.
    return {{"銷項", {total}, sales},
            Purchases(),
            {"扣抵計算", {List("比率(%)、稅額(元)", {50, 51})}},
            {"進口貨物及國外勞務", {imports}},
            {"稅額計算",
             {List("稅額", {101, 103, 104, 105, 106, 107, 108}),
              List("稅額", {109, 110, 111, 112, 113, 114, 115})}},
            BondedSales()};
}

}  // namespace

QString UsersOf(rules::FormKind kind) {
    if (kind == rules::FormKind::Form401) {
        return "專營應稅營業人使用";
    }
    return kind == rules::FormKind::Form403 ? "兼營免稅、特種稅額計算營業人使用"
                                            : "專營特種稅額計算營業人使用";
}

ReturnPage PagesOf(rules::FormKind kind) {
    if (kind != rules::FormKind::Form404) {
        return {.pages = kind == rules::FormKind::Form401 ? PagesOf401() : PagesOf403()};
    }
    BoxTable services = Taxed("給付金額", {67, 69, 71});
    // The tax of box 74 is in 76 and not in the next box, so Taxed cannot build this row.
    services.rows.push_back({-74, 74, 76});
    return {.tables = {{{}, {{-111, 111}}, {3, 1}}},
            .pages = {{"銷項特種稅額", {Taxed("銷售額", {52, 54, 84, 56, 58, 60, 62, 63, 65})}},
                      {"購買國外勞務項目", {services}}}};
}

}  // namespace declarations
