#pragma once

#include <QMap>

#include "rules/findings.h"
#include "rules/rule_context.h"

// The rules of the three files of tax refunded to foreign travellers. Negative codes are errors, positive
// ones notices that do not fail the audit. The value of every field with a finding gets a leading "*".
namespace rules {

/// A record's texts by the field names of its layout.
using TouristRefundRecord = QMap<QString, QString>;

/// A record of the summary file, .T04.
TRtn CheckTouristRefundSummary(TouristRefundRecord& record, const RuleContext& context);
/// A record of the refund details, .T05.
TRtn CheckTouristRefundDebit(TouristRefundRecord& record, const RuleContext& context);
/// A record of the payment details, .T06.
TRtn CheckTouristRefundPay(TouristRefundRecord& record, const RuleContext& context);

}  // namespace rules
