#pragma once

#include "invoices/voucher.h"

namespace invoices {

/// Whether a purchase may give a utility bill's carrier serial number in place of an invoice number.
bool TakesCarrierNumber(QStringView formatCode, QStringView month);

/// Everything that is checked before a purchase is saved: numbers that have been entered before, and the
/// audit's rules for its format.
Verdict CheckPurchase(const Voucher& purchase, const rules::RuleContext& context);

}  // namespace invoices
