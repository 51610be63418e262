#pragma once

#include "invoices/lists/list_findings.h"
#include "invoices/lists/list_rows.h"

// The list of a business's sales at the zero tax rate (零稅率銷售額清單).
namespace invoices {

// The values of PCTS_MODE.
inline constexpr QStringView kListedThroughCustoms = u"2";
inline constexpr QStringView kListedWithoutCustoms = u"1";

/// The sums of `ZTX_S_AMT`.
struct CustomsTotals {
    int64_t trCustomhouse = 0;      ///< Through customs.
    int64_t non_trCustomhouse = 0;  ///< Not through customs.

    void Add(const platform::SqlRow& row) { Change(row, 1); }
    void Remove(const platform::SqlRow& row) { Change(row, -1); }

private:
    void Change(const platform::SqlRow& row, int sign);
};

/// Reports the faults of a keyed-in row. Only a new row is compared with the invoices listed already.
Verdict CheckZeroTaxRow(const platform::SqlRow& row, bool isNew, const rules::RuleContext& context);

/// Offers to fill an empty list from the business's zero-rated invoices; says so when there are none.
void OfferZeroTaxCopy(const rules::RuleContext& context);

/// Replaces the business's list, all or nothing, by one row for each of its zero-rated invoice rows.
void CopyDataFromQAVDB1_BUYSALE(const rules::RuleContext& context);

/// What one pass over a business's list, and a look at both ends of a few of its indexes, find.
struct ZeroTaxSurvey {
    int rows = 0;
    CustomsTotals totals;
    bool hasStaleRows = false;  ///< Of another registration number or period, or without a date.
};

ZeroTaxSurvey SurveyZeroTaxList(const rules::RuleContext& context);

/// Numbers the business's whole list 1, 2, 3 ... in the order of its present numbers and brings stale rows up
/// to date, all or nothing. Rows that are right already are not written.
void RenumberItemNo(const ZeroTaxSurvey& survey, const rules::RuleContext& context);

}  // namespace invoices
