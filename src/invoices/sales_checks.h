#pragma once

#include "invoices/voucher.h"

namespace invoices {

/// A sale has either a track and a number of eight digits, or another voucher's number. Returns the code of
/// the message to show, or nothing.
QString CheckSaleNumbering(const QString& track, const QString& number, const QString& otherVoucher);

/// Everything that is checked before a sale is saved: its invoice book, its buyer, numbers that are taken,
/// and the audit's rules for its format.
Verdict CheckSale(const Voucher& sale, const rules::RuleContext& context);

}  // namespace invoices
