#pragma once

#include "common/layouts/fields.h"

namespace common {
namespace field {

inline constexpr auto kAdjustmentFields = components::DefineFields({
    // clang-format off
    RightText("DATA_BG_YR", 3),
    RightText("DATA_BG_MM", 2),
    RightText("DATA_ED_YR", 3),
    RightText("DATA_ED_MM", 2),
    RightText("DATA_YR", 3),
    RightText("DATA_MM", 2),
    RightText("BAN", 8),
    RightText("HSN_CD", 1),
    RightText("VAT_LOSN_X9", 9),
    RightText("DCRD_MK", 1),
    RightText("BEGIN_DATE", 7),
    PlainOrZoned("NO_CREDIT_RATE", 3),
    Zoned("ADJ_TAX", 14),
    Zoned("TXL_S_AMT", 14),
    Zoned("ZTX_S_AMT", 14),
    Zoned("XMP_S_AMT", 14),
    Zoned("SP_TAX_S_AMT", 14),
    Zoned("RATIO_CRD_PURCHS", 14),
    Zoned("PT_CRD_PURCHS", 14),
    Zoned("BUY_SERV_PRS_TAX", 14),
    Zoned("MJTXL_PT_CRD", 14),
    Zoned("SJXMP_FAX", 14),
    Zoned("SJXMP_BUY_SRV_TAX", 14),
    Zoned("BUY_SRV_AMT", 14),
    Zoned("BUY_SRV_PYBL_TAX", 14),
    // clang-format on
});

}  // namespace field

/// The year-end tax adjustment table.
inline constexpr components::RecordLayout kAdjustmentLayout(field::kAdjustmentFields, {.extension = ".T07"});
static_assert(kAdjustmentLayout.FieldCount() == 25 && kAdjustmentLayout.RecordSize() == 226);

}  // namespace common
