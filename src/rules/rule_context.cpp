/*
 * Answers questions about BANs, registration numbers and months from the loaded context, leaving
 * period arithmetic to `common`.
 */
#include "rules/rule_context.h"

#include "common/period.h"
#include "common/text.h"
#include "rules/tax_checks.h"

namespace rules {

namespace {

/// A look-up key that copies nothing.
QString KeyOf(QStringView text) {
    // The key points into `text`, so use it for a look-up only; storing it in `units` would leave
    // it dangling once the text is gone.
    return QString::fromRawData(text.data(), text.size());
}

}  // namespace

bool RuleContext::IsOwnBan(QStringView ban) const {
    return CheckBanField(ban, true) && units.contains(KeyOf(ban));
}

bool RuleContext::IsRegisteredAs(QStringView ban, QStringView losn) const {
    const auto unit = units.constFind(KeyOf(ban));
    // The end test must come first, since an unknown BAN has no value to read.
    return unit != units.cend() && *unit == losn && IsRegistrationNo(losn);
}

bool RuleContext::IsInFilingPeriod(QStringView month) const {
    return common::IsInFilingPeriod(workPeriod, month, FilesMonthly());
}

bool RuleContext::IsClaimable(QStringView month) const {
    return common::CheckInvoicePeriod(workPeriod, month, business.APPY_MK) == common::kInvoicePeriodValid;
}

bool IsRegistrationNo(QStringView text) {
    constexpr qsizetype kLength = 9;
    return text.size() == kLength && common::IsDigits(text);
}

}  // namespace rules
