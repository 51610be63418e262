#pragma once

#include "common/layouts/declaration.h"

namespace common {
namespace field {

/// What the filing server adds to a declaration.
inline constexpr auto kFilingFields = components::DefineFields({
    // clang-format off
    Text("SPACE12", 4),
    Text("TRADE_DATE", 7),
    Zoned("PAID_TAX_N10", 12),
    Text("FLG_DATE", 13),  // when the return was filed: YYYMMDDhhmmss
    Text("FLG_TMS_X2", 3),
    Text("FLG_DATE_X7", 7),
    Text("SPACE11", 60),
    Text("P_S_ITEM_NUMS", 8),
    Text("DCRD_NUMS", 1),
    Text("ZTX_S_ITEM_NUM", 8),
    Text("MOTO_PS_NUMS", 8),
    Text("CHECK_CODE", 10),
    Text("ID_TP", 1),  // the payment method
    Number("REFUND_NUMS", 8),
    Number("REFUND_DEBIT_NUMS", 8),
    Number("REFUND_PAY_NUMS", 8),
    Number("ADJU_TAX_NUMS", 2),
    Number("FAR_APLY_NUMS", 8),
    Number("AUC_APLY_NUMS", 8),
    // clang-format on
});

/// A receipt repeats the declaration, with other names for the declarant's telephone.
inline constexpr auto kReceiptFields = [] {
    const auto& declaration = kDeclarationFields.fields;
    const auto& filing = kFilingFields.fields;
    std::array<Def, kDeclarationFields.fields.size() + kFilingFields.fields.size()> fields;
    std::copy(filing.begin(), filing.end(),
              std::copy(declaration.begin(), declaration.end(), fields.begin()));
    fields[kDeclarationLayout["DECLNT_TEL_H"].Index].FieldName = "DECLNT_TEL_AREA_NO";
    fields[kDeclarationLayout["DECLNT_TEL"].Index].FieldName = "DECLNT_TEL_NO";
    fields[kDeclarationLayout["DECLNT_TEL_E"].Index].FieldName = "DECLNT_TEL_EXT_NO";
    fields[kDeclarationLayout["DECLNT_CER"].Index].AutoFilterFillChar = false;
    return components::TParsingFieldDefs(fields);
}();

inline constexpr auto kPaymentSlipFields = components::DefineFields({
    // clang-format off
    Text("DATA_YYMM_X5", 5),
    Text("BAN", 8),
    Text("VAT_LOSN_X9", 9),
    Number("FLG_TAX_N10", 10),  // the tax to pay
    Text("CHECK_CODE", 10),
    Text("DUEDATE", 8),  // YYYMMDD, then "D" when overdue
    // clang-format on
});

}  // namespace field

/// One declaration of a decoded filing receipt (`FP1`).
inline constexpr components::RecordLayout kReceiptLayout(field::kReceiptFields, {.delimited = true});
static_assert(kReceiptLayout.FieldCount() == 131 && kReceiptLayout.RecordSize() == 1361);

/// The decoded payment slip (`FP2`).
inline constexpr components::RecordLayout kPaymentSlipLayout(field::kPaymentSlipFields);
static_assert(kPaymentSlipLayout.RecordSize() == 50);

}  // namespace common
