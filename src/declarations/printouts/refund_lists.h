#pragma once

#include "declarations/printouts/list_rows.h"

// The two lists that support a claim for a refund.

namespace declarations {

inline constexpr int kZeroTaxRowsPerPage = 24;

const std::vector<SortChoice>& ZeroTaxSortChoices();
const std::vector<SortChoice>& FixedAssetSortChoices();

/// The order of the zero-tax-rate list that is filed by network or on media.
inline constexpr char kZeroTaxFilingOrder[] =
    "PCTS_MODE, EXPORT_MODE, FGN_EXCH_DATE, BILL_OF_SIGHT_TP, INVO_TRACK, INVO_NO, ITEM_NO";
/// The order of both lists when none is chosen.
inline constexpr char kEntryOrder[] = "ITEM_NO";

/// Exported without customs, so that certificates must be attached.
bool NeedsCertificates(const ListRow& sale);

struct ZeroTaxList {
    /// Sales under provision 4 are listed apart, after the others. A part without rows is left out.
    std::vector<ListRows> parts;
    int64_t withCertificates = 0;
    int64_t throughCustoms = 0;
};

ZeroTaxList LoadZeroTaxList(const QString& ban, const EntryDates& dates, const QString& order);

ListRows LoadFixedAssetList(const QString& ban, const QString& order);

}  // namespace declarations
