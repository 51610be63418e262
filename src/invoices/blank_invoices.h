#pragma once

#include <vector>

#include "database/applicants.h"

// Every number of a book that was bought must be declared: as used, as void, or as blank.
namespace invoices {

/// Consecutive invoice numbers, and the month under which they are declared.
struct NumberRun {
    int64_t first = 0;
    int64_t last = 0;
    QString month;

    bool operator==(const NumberRun&) const = default;
};

/// The numbers of `book` that none of `used` covers. The runs of `used` all overlap the book and are in the
/// order of their first numbers. A gap gets the book's month, but one after the last run gets that run's.
std::vector<NumberRun> FindGaps(const NumberRun& book, const std::vector<NumberRun>& used);

/// Declares every number of the business's books that no sales row covers as a blank invoice.
/// A book that fails is reported and left as it was; the others are still done. A business without books
/// is told so.
void CreateBlankInvoices(const database::TBanRec& business);

}  // namespace invoices
