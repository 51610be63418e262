#pragma once

#include "rules/findings.h"
#include "rules/invoice/codes.h"
#include "rules/rule_context.h"

namespace rules {

/// A purchase or sales record, cut from a media file's line or keyed in. The texts are views: whatever they
/// look at must outlive the check. A field that a format does not have stays empty.
struct InvoiceRecord {
    QStringView FORMAT_CD;
    QStringView VAT_LOSN_X9;
    QStringView DATA_YYMM_X5;
    QStringView P_FIELD1;  ///< The buyer's BAN; for a purchase, the business's own.
    QStringView P_FIELD2;  ///< The seller's BAN; for a sale, the business's own.
    QStringView InvoiceTrack;
    QStringView InvoiceNo;
    QStringView InvoiceEndNo;  ///< The last number of a sales summary.
    QStringView OtherDocNo;    ///< The number of a voucher that is no uniform invoice.
    QStringView CustomsNo;
    QStringView SummaryCount;  ///< How many invoices a purchase summary stands for.
    QStringView SummaryRest;   ///< What follows the count in a file's line.
    QStringView SALE_AMT_N12;
    QStringView LEVY_TP;
    QStringView BUSI_TAX_N10;
    QStringView CREDIT_DED_CD;
    QStringView SP_TAX_RATE;
    QStringView SUMY_MK;
    QStringView PCTS_MODE;
    bool LenientTax = false;  ///< See `CheckLevyTax`. Sales ignore it.
};

/// Runs all tests of the record's format and returns their `invoice_code`s in order, repeats included.
/// An unknown format has no tests.
TRtn CheckInvoiceRecord(const InvoiceRecord& record, const RuleContext& context);

/// Two capital letters and eight digits.
bool IsInvoiceNumber(QStringView text);

}  // namespace rules
