#pragma once

#include "common/layouts/fields.h"

namespace common {
namespace field {

inline constexpr auto kApplicantTextFields = components::DefineFields({
    // clang-format off
    Cut("BAN", 8),
    Cut("BAN_NM_X30", 60),
    Cut("VAT_LOSN_X9", 9),
    Cut("VAT_FLG_MODE", 1),
    Cut("TOTAL_PAID_MK", 1),
    Cut("DCRD_MK", 1),
    Cut("HEAD_BAN", 8),
    Cut("RESP_NM_X30", 50),
    Cut("HSN_CD", 1),
    Cut("BAN_ADDR_X100", 100),
    Cut("AGENT_NM_X30", 50),
    Cut("AGENT_TEL_AREA_NO", 4),
    Cut("AGENT_TEL_NO", 11),
    Cut("AGENT_TEL_EXT_NO", 5),
    Cut("PS_TO_HEAD_MK", 1),
    Cut("AGENT_BAN_IDN", 10),
    Cut("UPD_DATE", 13),
    Cut("DECL_MK", 1),
    Cut("DECLNT_IDN", 10),
    Cut("DECLNT", 50),
    Cut("DECLNT_TEL_AREA_NO", 4),
    Cut("DECLNT_CER", 50),
    Cut("DECLNT_TEL_NO", 11),
    Cut("DECLNT_TEL_EXT_NO", 5),
    // clang-format on
});

inline constexpr auto kAgentTextFields = components::DefineFields({
    // clang-format off
    Cut("AGENT_BAN_IDN", 10),
    Cut("AGENT_BAN_NM", 60),
    Cut("AGENT_HSNCD", 1),
    Cut("AGENT_BANADDR", 100),
    Cut("AGENT_BANTEL_AREA_NO", 4),
    Cut("AGENT_BANTEL_NO", 11),
    Cut("AGENT_BANTEL_EXT_NO", 5),
    Cut("AGENT_BANEMAIL", 40),
    Cut("AGENT_CONTACTNAME", 50),
    Cut("AGENT_CONTACTTEL_AREA_NO", 4),
    Cut("AGENT_CONTACTTEL_NO", 11),
    Cut("AGENT_CONTACTTEL_EXT_NO", 5),
    Cut("AGENT_CONTACTEMAIL", 40),
    Cut("UPD_DATE", 13),
    // clang-format on
});

inline constexpr auto kZeroTaxTextFields = components::DefineFields({
    // clang-format off
    Stored("BAN", 8),
    Stored("HSN_CD", 1),  // always empty
    Stored("VAT_LOSN_X9", 9),
    Stored("DATA_YYMM_X5", 5),
    Stored("INVO_YM", 5),
    Stored("INVO_TRACK", 10),  // track and number
    Stored("BUYER_BAN", 8),
    Stored("EXPORT_MODE", 1),
    Stored("PCTS_MODE", 1),
    Stored("BILL_OF_SIGHT_TP", 2),
    Verbatim("BILL_OF_SIGHT_NO", 14),
    Stored("ZTX_S_AMT", 12),
    Stored("FGN_EXCH_DATE", 7),
    Stored("FORMAT_CD", 2),
    Verbatim("BUYER_NM", 40),
    Verbatim("GDSV_NM", 20),
    Stored("GDSV_QTY", 10),
    Stored("CERT_DOCU_NM", 24),
    Stored("CERT_DOCU_NO", 14),
    Verbatim("REMARK", 24),
    Stored("CREATE_DATE", 7),
    // clang-format on
});

inline constexpr auto kInvoiceBookFields = components::DefineFields({
    // clang-format off
    Stored("BAN", 8),
    Stored("FORMAT_CD", 2),
    Stored("INVO_TRACK", 2),
    Stored("INVO_B_NO", 8),
    Stored("INVO_E_NO", 8),
    Stored("OVER_MONTH", 1),
    Stored("PACK_NUM", 3),
    // clang-format on
});

}  // namespace field

inline constexpr char kApplicantTextFileName[] = "QAVDBT_APPLYER.DXT_U";
inline constexpr char kAgentTextFileName[] = "QAVDBT_AGENTCONTACT.DXT_U";

/// Basic data of businesses, on its way to another installation.
inline constexpr components::RecordLayout kApplicantTextLayout(field::kApplicantTextFields,
                                                               {.extension = ".DXT_U", .delimited = true});
static_assert(kApplicantTextLayout.FieldCount() == 24 && kApplicantTextLayout.RecordSize() == 464);

/// Basic data of filing agents.
inline constexpr components::RecordLayout kAgentTextLayout(field::kAgentTextFields,
                                                           {.extension = ".DXT_U", .delimited = true});
static_assert(kAgentTextLayout.FieldCount() == 14 && kAgentTextLayout.RecordSize() == 354);

/// The zero-tax-rate list with all its columns, unlike the media file.
inline constexpr components::RecordLayout kZeroTaxTextLayout(field::kZeroTaxTextFields,
                                                             {.extension = ".D02_U", .delimited = true});
static_assert(kZeroTaxTextLayout.FieldCount() == 21);

/// The ranges of blank invoices that a business has bought.
inline constexpr components::RecordLayout kInvoiceBookLayout(field::kInvoiceBookFields,
                                                             {.extension = ".BI", .delimited = true});
static_assert(kInvoiceBookLayout.FieldCount() == 7);

}  // namespace common
