#pragma once

#include "audit/lists/list_pages.h"
#include "audit/lists/zero_tax_marks.h"

// The error list of the zero-rate audit.
namespace audit {

/// The totals of the zero-rate list beside those of the invoice file.
struct ZeroRateComparison {
    ZeroRateTotals listed;
    /// Nothing for a branch whose invoices are in its head office's file.
    std::optional<ZeroRateTotals> invoiced;

    bool CustomsDiffer() const { return invoiced && invoiced->customs.sum != listed.customs.sum; }
    bool NonCustomsDiffer() const { return invoiced && invoiced->nonCustoms.sum != listed.nonCustoms.sum; }
};

/// `number` is the record's line in the file, from 1.
QString ZeroTaxEntry(int number, const ZeroTaxRecord& record, const ZeroTaxMarks& marks);

inline constexpr char kZeroTaxListTitle[] = "零稅率資料檔審核錯誤清單";

ErrorList::Header ZeroTaxHeader(const QString& ban);
QStringList ZeroTaxFooter(const ZeroRateComparison& totals);

}  // namespace audit
