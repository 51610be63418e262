#include "rules/invoice_rules.h"

#include "common/period.h"
#include "rules/invoice/invoice_check.h"

namespace rules {

TRtn CheckInvoiceRecord(const InvoiceRecord& record, const RuleContext& context) {
    invoice::Check check(record, context);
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
    return std::move(check.codes);
}

bool IsInvoiceNumber(QStringView text) {
    constexpr qsizetype kTrackLength = 2;
    return text.size() > kTrackLength && common::IsUpperLetters(text.first(kTrackLength)) &&
           common::IsEightDigits(text.sliced(kTrackLength));
}

}  // namespace rules
