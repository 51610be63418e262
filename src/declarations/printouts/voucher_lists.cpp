/*
 * Loads the rows of the keyed voucher lists and adds up the foot of a printed page. The list kind
 * and an index into its sort choices determine the query; blank invoices are then filtered by
 * track. For the sums, the page's format picks a set of taxable lines and a function that assigns
 * each row to one of them, while zero-rated and exempt sales go to totals of their own.
 */
#include "declarations/printouts/voucher_lists.h"

#include <QRegularExpression>
#include <map>

#include "common/work_period.h"
#include "database/data_module.h"

namespace declarations {
namespace {

constexpr char kInvoices[] = "QAVDB1_BUYSALE";

std::vector<SortChoice> InvoiceSorts(const QString& party, const QString& partyColumn,
                                     const QString& numbers) {
    return {{"格式代號+發票字軌號碼(其他憑證號碼)", "FORMAT_CD, " + numbers},
            {"格式代號+" + party + "統一編號+發票字軌號碼(其他憑證號碼)",
             "FORMAT_CD, " + partyColumn + ", " + numbers},
            {"人工登錄排序", "SERIAL_NO_N7"},
            {"格式代號+人工登錄排序", "FORMAT_CD, SERIAL_NO_N7"}};
}

/// Blank invoices are destroyed only when they are cash-register rolls, which their track tells.
ListRows LoadBlankRolls(ListQuery query, const QString& order) {
    std::map<QString, QStringList> tracks;
    for (const auto& [format, type] : {std::pair{"32", "3"}, {"35", "6"}}) {
        // Collects the tracks registered in the work period for each of the two format and type
        // pairs.
        tracks[format] = database::dmQAV().dbQavCode.Texts(
            "SELECT INVO_TRACK FROM QAVDB1_INVOWORD WHERE FORMAT_CD = ? AND INVO_TYPE = ? AND INVO_YYMM = ?",
            {format, type, common::gWorkPeriod});
    }
    ListRows rows = query.Where("LEVY_TP = 'D'").OrderedBy(order);
    std::erase_if(rows, [&](const ListRow& row) {
        // A format other than 32 or 35 finds an empty list here, so its rows are dropped as well.
        return !tracks[row.Text("FORMAT_CD")].contains(row.Text("INVO_TRACK"));
    });
    return rows;
}

/// The taxable lines of a page's sums, and the one to which a row belongs.
struct TaxableLines {
    QStringList captions;
    // Returns an index into captions, so the two must be changed together.
    int (*lineOf)(const ListRow&);
};

int SalesLineOf(const ListRow& row) {
    return row.Text("SUMY_MK").trimmed().isEmpty() && !row.Text("BUYER_BAN").trimmed().isEmpty() ? 0 : 1;
}

int OtherVoucherLineOf(const ListRow& row) {
    // Two capitals must be followed by eight digits, with anything after them, or by digits up to
    // the end. "AB12345678X" and "AB123" match, "AB123X" does not.
    static const QRegularExpression kInvoiceNumber("^[A-Z]{2}([0-9]{8}|[0-9]+$)");
    if (kInvoiceNumber.match(VoucherNumber(row)).hasMatch()) {
        return 0;
    }
    return row.Int("BUSI_TAX_N10") > 0 ? 2 : 1;
}

TaxableLines TaxableLinesOf(const QString& format) {
    if (format.startsWith('3')) {
        return {{"售予營業人", "售予非營業人"}, SalesLineOf};
    }
    // These two formats mix invoices with other vouchers, so their sums are split by voucher
    // number and tax. The remaining formats outside the 3x group get a single line.
    if (format == "22" || format == "27") {
        return {{"二聯式收銀機", "其他憑證 稅額＝0", "其他憑證 稅額≠0"}, OtherVoucherLineOf};
    }
    return {{"格式代號 " + format}, [](const ListRow&) { return 0; }};
}

}  // namespace

const std::vector<SortChoice>& SortChoicesOf(VoucherList list) {
    constexpr char kNumbers[] = "INVO_TRACK, INVO_B_NO, OTH_VOUCH_NO, LEVY_TP, SERIAL_NO_N7";
    // Built once and kept for the life of the program, so the returned reference stays valid.
    static const std::map<VoucherList, std::vector<SortChoice>> kChoices{
        {VoucherList::Purchases, InvoiceSorts("銷售人", "SELLER_BAN", kNumbers)},
        {VoucherList::Sales, InvoiceSorts("買受人", "BUYER_BAN", kNumbers)},
        {VoucherList::UsedVehicles,
         {{"發票字軌號碼", "INVO_TRACK, INVO_NO, VOUCH_TP, SERIAL_NO_N7"}, {"人工登錄排序", "SERIAL_NO_N7"}}},
        {VoucherList::BlankInvoices, InvoiceSorts("買受人", "BUYER_BAN", kNumbers)},
        {VoucherList::Auctions,
         {{"執行案號", "CB_NO_1, AUC_DATE, ITEM_NO"}, {"拍定或承受日期", "AUC_DATE, CB_NO_1, ITEM_NO"}}}};
    return kChoices.at(list);
}

ListRows LoadVoucherList(VoucherList list, const QString& ban, const EntryDates& dates, int sortChoice) {
    // at() throws when sortChoice is negative or beyond the choices of this list.
    const QString order = SortChoicesOf(list).at(sortChoice).columns;
    switch (list) {
        case VoucherList::Purchases:
            return ListQuery(kInvoices, ban, dates).Where("FORMAT_CD LIKE '2%'").OrderedBy(order);
        case VoucherList::Sales:
            return ListQuery(kInvoices, ban, dates).Where("FORMAT_CD LIKE '3%'").OrderedBy(order);
        case VoucherList::UsedVehicles:
            return ListQuery("QAVDB1_MOTOPRS", ban, dates).OrderedBy(order);
        case VoucherList::BlankInvoices:
            return LoadBlankRolls({kInvoices, ban, dates}, order);
        case VoucherList::Auctions:
            return ListQuery("QAVDB1_AUC_EVIDENCE", ban, dates).OrderedBy(order);
    }
    return {};
}

QString VoucherNumber(const platform::SqlRow& row) {
    QString number;
    for (const char* column : {"INVO_TRACK", "INVO_B_NO", "OTH_VOUCH_NO", "CS_COLL_VAT_NO"}) {
        // Blank columns add nothing, so "AB" and "12345678" with two blank columns give
        // "AB12345678".
        number += row.Text(column).trimmed();
    }
    return number;
}

PageSums SumPage(std::span<const ListRow> rows) {
    // The first row's format decides the lines for the whole page. An empty span has no front(),
    // hence the need for at least one row.
    const TaxableLines lines = TaxableLinesOf(rows.front().Text("FORMAT_CD"));
    PageSums sums;
    for (const QString& caption : lines.captions) {
        // Each caption gets its line before any row is added, so lines that stay at 0 are still
        // returned and the indexes from lineOf fit.
        sums.taxable.push_back({caption});
    }
    for (const ListRow& row : rows) {
        const QString levy = row.Text("LEVY_TP");
        const int64_t amount = row.Int("SALE_AMT_N12");
        // Rows with a LEVY_TP other than 1, 2 or 3 count in none of the sums.
        if (levy == "1") {
            PageSums::Taxable& line = sums.taxable.at(lines.lineOf(row));
            line.amount += amount;
            line.tax += row.Int("BUSI_TAX_N10");
        } else if (levy == "2") {
            sums.zeroRate += amount;
        } else if (levy == "3") {
            sums.exempt += amount;
        }
    }
    return sums;
}

}  // namespace declarations
