#pragma once

#include "common/layouts/fields.h"

namespace common {
namespace field {

inline constexpr auto kInvoiceFields = components::DefineFields({
    // clang-format off
    Text("FORMAT_CD", 2),  // 21-29 purchases, 31-38 sales
    Text("VAT_LOSN_X9", 9),  // tax registration number
    Number("SERIAL_NO_N7", 7),
    Text("DATA_YYMM_X5", 5),
    Text("P_FIELD1", 8),  // buyer; the last invoice number of a sales summary
    Text("P_FIELD2", 8),  // seller; the invoice count of a purchase summary
    Text("P_FIELD3", 10),  // track and number, or another voucher's number
    Number("SALE_AMT_N12", 12),
    Text("LEVY_TP", 1),
    Number("BUSI_TAX_N10", 10),
    Text("CREDIT_DED_CD", 1),
    Text("SPACE", 5),
    Text("SP_TAX_RATE", 1),
    Text("SUMY_MK", 1),  // "A" on a summary line
    Text("PCTS_MODE", 1),  // customs mode
    // clang-format on
});

}  // namespace field

/// Purchase and sales invoices. In formats 28 and 29 the 14-character customs certificate number takes
/// the last four characters of P_FIELD2 and all of P_FIELD3.
inline constexpr components::RecordLayout kInvoiceLayout(field::kInvoiceFields, {.extension = ".TXT"});
static_assert(kInvoiceLayout.RecordSize() == 81);

/// The invoice fields as constants, for loops over many records: `record[invoice::FORMAT_CD]`.
namespace invoice {
inline constexpr const auto& FORMAT_CD = kInvoiceLayout["FORMAT_CD"];
inline constexpr const auto& VAT_LOSN_X9 = kInvoiceLayout["VAT_LOSN_X9"];
inline constexpr const auto& SERIAL_NO_N7 = kInvoiceLayout["SERIAL_NO_N7"];
inline constexpr const auto& DATA_YYMM_X5 = kInvoiceLayout["DATA_YYMM_X5"];
inline constexpr const auto& P_FIELD1 = kInvoiceLayout["P_FIELD1"];
inline constexpr const auto& P_FIELD2 = kInvoiceLayout["P_FIELD2"];
inline constexpr const auto& P_FIELD3 = kInvoiceLayout["P_FIELD3"];
inline constexpr const auto& SALE_AMT_N12 = kInvoiceLayout["SALE_AMT_N12"];
inline constexpr const auto& LEVY_TP = kInvoiceLayout["LEVY_TP"];
inline constexpr const auto& BUSI_TAX_N10 = kInvoiceLayout["BUSI_TAX_N10"];
inline constexpr const auto& CREDIT_DED_CD = kInvoiceLayout["CREDIT_DED_CD"];
inline constexpr const auto& SPACE = kInvoiceLayout["SPACE"];
inline constexpr const auto& SP_TAX_RATE = kInvoiceLayout["SP_TAX_RATE"];
inline constexpr const auto& SUMY_MK = kInvoiceLayout["SUMY_MK"];
inline constexpr const auto& PCTS_MODE = kInvoiceLayout["PCTS_MODE"];
}  // namespace invoice

}  // namespace common
