#pragma once

#include "common/layouts/fields.h"

namespace common {
namespace field {

inline constexpr auto kRefundSummaryFields = components::DefineFields({
    // clang-format off
    Text("DATA_YY", 3),
    Text("DATA_MM", 2),
    Text("HSN_CD", 1),
    Text("SBAN", 8),
    Text("VAT_LOSN_X9", 9),
    Text("TOTAL_PAID_MK", 1),
    Text("P_S_SUMY_FLG_MK", 1),
    Text("BAN", 8),
    Number("DEBIT_AMT", 10),
    Number("PAY_AMT", 10),
    Zoned("APP_TOTAL", 10),
    // clang-format on
});

inline constexpr auto kRefundDebitFields = components::DefineFields({
    // clang-format off
    Text("RDDATA_YY", 3),
    Text("RDDATA_MM", 2),
    Text("HSN_CD", 1),
    Text("BAN", 8),
    Text("VAT_LOSN_X9", 9),
    Text("DEBT_SERIAL_NO", 7),
    Text("APPR_NUM", 20),
    Text("REFUND_YY", 3),
    Text("REFUND_MMDD", 4),
    Text("PASS_NUM", 20),
    Text("TRAVELER", 40),
    Text("INVO_TRACK", 10),
    Text("PRDO_NAME", 50),
    Text("PRDO_TYPE", 40),
    Number("PRDO_NUM", 3),
    Number("PROD_PR", 9),
    Number("PRDO_AMT", 13),
    Number("DEB_AMT", 7),
    // clang-format on
});

inline constexpr auto kRefundPayFields = components::DefineFields({
    // clang-format off
    Text("RPDATA_YY", 3),
    Text("RPDATA_MM", 2),
    Text("HSN_CD", 1),
    Text("BAN", 8),
    Text("VAT_LOSN_X9", 9),
    Text("PAY_SERIAL_NO", 7),
    Text("RE_FORM_NUM", 20),
    Text("REFUND_YY", 3),
    Text("REFUND_MMDD", 4),
    Text("PASS_NUM", 20),
    Text("TRAVELER", 40),
    Text("INVO_TRACK", 10),
    Text("PRDO_NAME", 50),
    Text("PRDO_TYPE", 40),
    Number("PRDO_NUM", 3),
    Number("PROD_PR", 9),
    Number("PRDO_AMT", 13),
    Number("RPAY_AMT", 7),
    Text("RPAYDESC", 1),
    Text("RPAY_YY", 3),
    Text("RPAY_MMDD", 4),
    // clang-format on
});

}  // namespace field

/// The summary of tax refunded to foreign travellers. Other software writes all three of these files.
inline constexpr components::RecordLayout kRefundSummaryLayout(field::kRefundSummaryFields,
                                                               {.extension = ".T04"});
static_assert(kRefundSummaryLayout.RecordSize() == 63);

/// The tax advanced to travellers.
inline constexpr components::RecordLayout kRefundDebitLayout(field::kRefundDebitFields,
                                                             {.extension = ".T05"});
static_assert(kRefundDebitLayout.RecordSize() == 249);

/// The tax paid on behalf of travellers.
inline constexpr components::RecordLayout kRefundPayLayout(field::kRefundPayFields, {.extension = ".T06"});
static_assert(kRefundPayLayout.RecordSize() == 257);

}  // namespace common
