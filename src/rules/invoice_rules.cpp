/*
 * Picks the purchase or sales table by format number, runs it on one `Check` built from the
 * record, and returns the collected codes.
 */
#include "rules/invoice_rules.h"

#include "common/period.h"
#include "rules/invoice/invoice_check.h"

namespace rules {

TRtn CheckInvoiceRecord(const InvoiceRecord& record, const RuleContext& context) {
    invoice::Check check(record, context);
    // Declared at function level because `check` keeps a view of it until the tests have run.
    QString paddedPeriod;
    if (record.DATA_YYMM_X5.size() < common::kPeriodLength) {
        paddedPeriod = common::PadLeft(record.DATA_YYMM_X5.toString(), common::kPeriodLength, "0");
        check.DATA_YYMM_X5 = paddedPeriod;
    }
    const int64_t format = DigitsToInt64(record.FORMAT_CD);
    if (IsPurchaseFormat(format)) {
        RunTests(invoice::PurchaseTests(format), check);
    } else if (IsSalesFormat(format)) {
        RunTests(invoice::SalesTests(format), check);
    }
    // `check` ends here, so its codes are moved out, not copied.
    return std::move(check.codes);
}

bool IsInvoiceNumber(QStringView text) {
    constexpr qsizetype kLength = 10;
    return text.size() == kLength && common::IsTrackAndNumber(text);
}

}  // namespace rules
