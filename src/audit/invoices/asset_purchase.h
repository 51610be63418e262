#pragma once

#include "components/record.h"

// The records of an invoice file that a fixed-asset refund list can refer to.
namespace audit {

/// A purchase, not a return, with the deduction code of fixed assets.
bool IsFixedAssetPurchase(const components::Record& invoice);

/// Of a format whose amount may include the tax.
bool IsOtherVoucher(const components::Record& purchase);
bool IsCustomsCertificate(const components::Record& purchase);

/// The number by which the refund list names the purchase.
QStringView VoucherNumber(const components::Record& purchase);

}  // namespace audit
