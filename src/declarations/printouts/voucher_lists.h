#pragma once

#include "declarations/printouts/list_rows.h"

namespace declarations {

/// The lists of what was keyed in on the invoice and voucher forms, in the order of the print dialog.
enum class VoucherList { Purchases, Sales, UsedVehicles, BlankInvoices, Auctions };

const std::vector<SortChoice>& SortChoicesOf(VoucherList list);

/// The rows of a list; `sortChoice` counts in `SortChoicesOf(list)`.
ListRows LoadVoucherList(VoucherList list, const QString& ban, const EntryDates& dates, int sortChoice);

/// The invoice number of a purchase or sale, or whatever other number its voucher has.
QString VoucherNumber(const platform::SqlRow& row);

/// The sums at the foot of a page of purchases or sales.
struct PageSums {
    struct Taxable {
        QString caption;
        int64_t amount = 0;
        int64_t tax = 0;
    };
    std::vector<Taxable> taxable;
    int64_t exempt = 0;
    int64_t zeroRate = 0;
};

/// Of one or more rows that all have the same format.
PageSums SumPage(std::span<const ListRow> rows);

}  // namespace declarations
