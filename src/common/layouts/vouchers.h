#pragma once

#include "common/layouts/fields.h"

namespace common {
namespace field {

inline constexpr auto kUsedVehicleFields = components::DefineFields({
    // clang-format off
    Text("HSN_CD", 1),
    Text("VAT_LOSN", 9),
    Number("SEQ_NO", 7),
    Text("DATA_YM", 5),
    Text("SELLER_BAN", 8),
    Text("INVO_TRACK_NO", 10),
    FreeText("CAR_NO", 10),
    Text("INVO_DATE", 7),
    Number("SALE_AMT", 12),
    Number("S_ITEM_TAX", 12),
    MayBeShorter(Text("O_C_OWNER_BAN", 10)),  // the former owner's business or personal ID
    Text("BUY_DATE", 7),
    Number("BUYER_AMT", 12),
    Number("PRS_AMT", 12),
    Number("PRS_TAX", 12),
    Number("PT_CRD_PURCHS", 12),
    Text("VOUCH_TP", 1),
    FreeText("OTH_VOUCH_NM", 20),
    Text("CAR_TYPE", 1),
    // clang-format on
});

inline constexpr auto kAuctionFields = components::DefineFields({
    // clang-format off
    Text("HSN_CD", 1),
    Text("BL_YM", 5),
    Text("BAN", 8),
    Text("VAT_LOSN_X9", 9),
    FreeText("CB_NO_1", 30),  // the enforcement case: authority, year, word, number
    FreeText("CB_NO_2", 3),
    FreeText("CB_NO_3", 12),
    FreeText("CB_NO_4", 6),
    FreeText("GOODS_NAME", 150),
    MayBeShorter(Text("OWNER_BAN", 8)),
    FreeText("OWNER_NAME", 52),
    Text("AUC_DATE", 7),
    Number("AUC_AMT", 14),
    MayBeShorter(Text("CERT_DATE", 7)),
    Number("PRS_AMT", 14),
    Number("PRS_TAX", 14),
    Text("CREDIT_DED_CD", 1),
    // clang-format on
});

}  // namespace field

/// Vouchers of used cars and motorcycles bought from private owners.
inline constexpr components::RecordLayout kUsedVehicleLayout(field::kUsedVehicleFields,
                                                             {.extension = ".T03_U", .delimited = true});
static_assert(kUsedVehicleLayout.FieldCount() == 19 && kUsedVehicleLayout.RecordSize() == 168);

/// Vouchers of goods bought at a court or enforcement auction.
inline constexpr components::RecordLayout kAuctionLayout(field::kAuctionFields,
                                                         {.extension = ".T09_U", .delimited = true});
static_assert(kAuctionLayout.FieldCount() == 17 && kAuctionLayout.RecordSize() == 341);

}  // namespace common
