#pragma once

#include "rules/rule_context.h"

// The field rules and the arithmetic of a keyed-in auction voucher. A rule answers with its message, or
// with the empty text when the field passes. An amount that is no number counts as 0.
namespace rules {

enum class AuctionField {
    CB_NO_2_X,
    OWNER_BAN_X,
    AUC_DATE_X,
    CERT_DATE_X,
    AUC_AND_CERT_DATE_X,  ///< Both dates, with one character between them.
};

QString AUCValidate(AuctionField field, QStringView value, const RuleContext& context);

/// The entered input tax is within 1 of the tax contained in the price.
QString FnChkPRS_Tax(QStringView price, QStringView enteredTax);

/// The 5 % tax contained in `amount`.
QString CalcTaxFromGross(QStringView amount);

/// a - b, or "0" when that is negative.
QString NonNegativeDifference(QStringView a, QStringView b);

}  // namespace rules
