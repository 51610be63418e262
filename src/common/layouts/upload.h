#pragma once

#include "common/layouts/fields.h"

namespace common {
namespace field {

/// A whole number that a "|"-separated line holds without its zeros.
constexpr Def Count(std::string_view name, int size) {
    Def def = MayBeShorter(Number(name, size));
    def.columnForm = ColumnForm::Trimmed;
    return def;
}

inline constexpr auto kApplyRecFields = components::DefineFields({
    FreeText("HSN_CD", 1),
    FreeText("DATA_YYMM_X5", 5),
    FreeText("BAN", 8),
    FreeText("VAT_LOSN_X9", 9),
    FreeText("TAX_CD", 2),
    FreeText("SUBTAX_CD", 1),
    Count("TAX_RETURN_NUMS", 1),
    Count("P_S_ITEM_NUMS", 8),
    Count("DCRD_NUMS", 1),
    FreeText("FLG_DATE_X7", 7),
    Count("FLG_TAX_N10", 10),  // the tax to pay
    Count("PAID_TAX_N10", 10),
    FreeText("TRADE_DATE", 7),
    Count("TRADE_SEQ_NO", 10),
    Count("FLG_TMS_X2", 2),
    FreeText("EDIT_PROG_VER", 10),
    FreeText("AGENT_NM_X30", 20),
    Verbatim("AGENT_TEL_NO_X12", 20),
    FreeText("UPDATE_DATE", 7),
    FreeText("P_S_SUMY_FLG_MK", 1),
    Count("ZTX_S_ITEM_NUM", 8),
    FreeText("PAY_MODE", 1),
    FreeText("BANK_KIND", 1),
    FreeText("PAY_DATE", 8),
    FreeText("BANK_HSN_CD", 1),
    FreeText("HEAD_BANK", 3),
    FreeText("BRANCH_BAN", 4),
    Count("MOTO_PS_NUMS", 8),
    FreeText("TXT_CRC", 8),
    FreeText("TET_CRC", 8),
    FreeText("DECL_MK", 1),
    FreeText("DECLNT_IDN", 10),
    FreeText("DECLNT", 12),
    FreeText("DECLNT_TEL_AREA_NO", 4),
    FreeText("DECLNT_TEL_NO", 11),
    FreeText("DECLNT_TEL_EXT_NO", 5),
    FreeText("DECLNT_CER", 50),
    Count("REFUND_NUMS", 8),
    Count("REFUND_DEBIT_NUMS", 8),
    Count("REFUND_PAY_NUMS", 8),
    Count("ADJU_TAX_NUMS", 2),
    Count("FAR_APLY_NUMS", 8),
    Count("AUC_APLY_NUMS", 8),
    FreeText("T02_CRC", 8),
    FreeText("T08_CRC", 8),
});

inline constexpr auto kPayRecordFields = components::DefineFields({
    Text("DATA_YYMM", 5),
    Text("HSN_CD", 1),
    Text("BAN", 8),
    Text("PAY_MODE", 1),
    Text("PAY_DATE", 8),
    Text("BANK_HSN_CD", 1),
    Text("HEAD_BANK", 3),
    Text("BRANCH_BAN", 4),
    Text("BANK_KIND", 1),
    RightText("BANK_PAY_AMT", 12),
    Text("BANK_ACCOUNT", 30),
    Text("INSTAL_MK", 1),
});

inline constexpr auto kApplicantRecordFields = components::DefineFields({
    FreeText("BAN", 8),
    FreeText("VAT_LOSN_X9", 9),
    FreeText("VAT_FLG_MODE", 1),
    FreeText("TOTAL_PAID_MK", 1),
    FreeText("RESP_NM_X30", 30),
    FreeText("HSN_CD", 1),
    FreeText("HEAD_BAN", 8),
    FreeText("DCRD_MK", 1),
    FreeText("PS_TO_HEAD_MK", 1),
    Verbatim("AGENT_TEL_NO_X12", 20),
    FreeText("AGENT_NM_X30", 30),
    FreeText("BAN_NM_X30", 30),
    FreeText("BAN_ADDR_X100", 100),
});

inline constexpr auto kReissueRequestFields = components::DefineFields({
    Text("BAN", 8),
    Text("DATA_YYMM_X5", 5),
    Text("HSN_CD", 1),
    Text("TXT_CRC", 8),
    Text("TET_CRC", 8),
});

}  // namespace field

/// The application record that heads a filing (`fpApplyRec`).
inline constexpr components::RecordLayout kApplyRecLayout(field::kApplyRecFields,
                                                          {.extension = ".PKT_U", .delimited = true});
static_assert(kApplyRecLayout.FieldCount() == 45);

/// How the tax of a filing is paid (`fpATBANKPAY`).
inline constexpr components::RecordLayout kPayRecordLayout(field::kPayRecordFields, {.extension = ".PAY"});
static_assert(kPayRecordLayout.RecordSize() == 75);

/// The filer's basic data, which close the large package (`fpAppler`).
inline constexpr components::RecordLayout kApplicantRecordLayout(field::kApplicantRecordFields,
                                                                 {.extension = ".BAN", .delimited = true});

/// The request to issue a receipt again (`fpLastUpload`).
inline constexpr components::RecordLayout kReissueRequestLayout(field::kReissueRequestFields,
                                                                {.extension = ".RGD"});
static_assert(kReissueRequestLayout.RecordSize() == 30);

}  // namespace common
