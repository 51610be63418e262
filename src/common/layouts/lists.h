#pragma once

#include "common/layouts/fields.h"

namespace common {
namespace field {

inline constexpr auto kZeroTaxFields = components::DefineFields({
    // clang-format off
    Text("BAN", 8),
    Text("HSN_CD", 1),
    Text("VAT_LOSN_X9", 9),
    Text("DATA_YYMM_X5", 5),
    Text("INVO_YM", 5),
    Text("INVO_TRACK", 10),  // track and number
    Text("BUYER_BAN", 8),
    Text("EXPORT_MODE", 1),
    Text("PCTS_MODE", 1),
    Text("BILL_OF_SIGHT_TP", 2),
    Text("BILL_OF_SIGHT_NO", 14),
    Number("ZTX_S_AMT", 12),
    Text("FGN_EXCH_DATE", 7),
    // clang-format on
});

inline constexpr auto kFixedAssetFields = components::DefineFields({
    // clang-format off
    Text("BL_YR", 3),
    Text("BL_MM", 2),
    Text("HSN_CD", 1),
    Text("BAN", 8),
    Text("VAT_LOSN_X9", 9),
    Text("INVO_DATE", 7),
    Stored("INVO_TRACK_NO", 14),  // or another voucher's or the customs certificate's number
    FreeText("FA_REF_NM", 150),
    Number("FA_REF_QTY", 12),
    Zoned("FA_REF_AMT", 12),
    Zoned("FA_REF_TAX", 10),
    FreeText("USE_NM", 300),
    // clang-format on
});

}  // namespace field

/// The list of sales at the zero tax rate.
inline constexpr components::RecordLayout kZeroTaxLayout(field::kZeroTaxFields, {.extension = ".T02"});
static_assert(kZeroTaxLayout.RecordSize() == 83);

/// The list of fixed assets for which a refund is claimed.
inline constexpr components::RecordLayout kFixedAssetLayout(field::kFixedAssetFields,
                                                            {.extension = ".T08_U", .delimited = true});
static_assert(kFixedAssetLayout.FieldCount() == 12 && kFixedAssetLayout.RecordSize() == 528);

}  // namespace common
