/*
 * Loads the zero-rate sales and the fixed assets for the refund printouts, with the sort orders on
 * offer. Zero-rate rows are split by EXPORT_MODE into up to two parts, and each part is numbered
 * and, for the first, divided into pages. The numbering follows the order in which the rows were
 * read, so the chosen sorting decides where runs begin.
 */
#include "declarations/printouts/refund_lists.h"

#include <algorithm>

namespace declarations {
namespace {

/// Numbers each run of rows with the same customs mode from 1. With `pageForEachKind`, a run that holds all
/// rows of its kind ends its page.
void NumberRuns(ListRows& rows, bool pageForEachKind) {
    const auto certified = static_cast<size_t>(std::ranges::count_if(rows, NeedsCertificates));
    const ListRow* previous = nullptr;
    for (ListRow& row : rows) {
        // Only neighbours are compared, so a mode that returns after another starts again at 1.
        const bool continuesRun = previous != nullptr && previous->Text("PCTS_MODE") == row.Text("PCTS_MODE");
        row.number = continuesRun ? previous->number + 1 : 1;
        // The previous number equals the total of its kind only if that run held them all. With
        // three certified rows followed by two others, 3 equals 3 and the fourth row starts a
        // page; when the kinds alternate, no run reaches its total.
        row.startsPage =
            pageForEachKind && previous != nullptr &&
            previous->number == (NeedsCertificates(*previous) ? certified : rows.size() - certified);
        previous = &row;
    }
}

}  // namespace

const std::vector<SortChoice>& ZeroTaxSortChoices() {
    static const std::vector<SortChoice> kChoices{
        {"通關方式+適用零稅率規定+輸出或結匯日期+報關類別做排序",
         "PCTS_MODE, EXPORT_MODE, FGN_EXCH_DATE, BILL_OF_SIGHT_TP, ITEM_NO"},
        {"發票字軌號碼", "INVO_TRACK, INVO_NO, ITEM_NO"},
        {"買受人統一編號+發票字軌號碼", "BUYER_BAN, INVO_TRACK, INVO_NO, ITEM_NO"}};
    return kChoices;
}

const std::vector<SortChoice>& FixedAssetSortChoices() {
    static const std::vector<SortChoice> kChoices{
        {"依建檔排序", kEntryOrder},
        {"日期+號碼", "INVO_YMD, INVO_TRACK, INVO_NO, OTH_VOUCH_NO, CS_COLL_VAT_NO, ITEM_NO"}};
    return kChoices;
}

bool NeedsCertificates(const ListRow& sale) {
    return sale.Text("PCTS_MODE") == "1";
}

ZeroTaxList LoadZeroTaxList(const QString& ban, const EntryDates& dates, const QString& order) {
    ListRows others;
    ListRows provision4;
    ZeroTaxList list;
    // The amount and the customs mode are read before the row is moved away, so the two statements
    // must keep their order.
    for (ListRow& row : ListQuery("QAVDB1_ZTX_S_AMT", ban, dates).OrderedBy(order)) {
        (NeedsCertificates(row) ? list.withCertificates : list.throughCustoms) += row.Int("ZTX_S_AMT");
        (row.Text("EXPORT_MODE") == "4" ? provision4 : others).push_back(std::move(row));
    }
    // Numbered after the split, so each part starts again at 1 and its totals count its own rows
    // only.
    NumberRuns(others, true);
    NumberRuns(provision4, false);
    for (ListRows* part : {&others, &provision4}) {
        // An empty part is left out, so `parts` holds none, one or two, with the rows of
        // EXPORT_MODE "4" last.
        if (!part->empty()) {
            list.parts.push_back(std::move(*part));
        }
    }
    return list;
}

ListRows LoadFixedAssetList(const QString& ban, const QString& order) {
    return ListQuery("QAVDB1_FIXED_ASSETS_REFUND", ban).OrderedBy(order);
}

}  // namespace declarations
