/*
 * Turns lines of the refund list into trimmed records and adds up what they claim for each
 * invoice. InvoiceClaims reads the whole list when it is built; SumFarInvoice then finds a
 * record's total by the same InvoiceKey.
 */
#include "audit/lists/fixed_asset_record.h"

#include "audit/lists/list_run.h"
#include "common/text.h"
#include "common/zoned_number.h"

namespace audit {
namespace {

/// Full-width blanks stay, so that the audit can refuse them.
QString ValueOf(const components::Record& line, QAnyStringView field) {
    return common::Trim(line[field].PlainText()).toString();
}

// The date and the registration number are not part of the key, so lines that differ only in these
// are added together.
QString InvoiceKey(const TFARRec528& record) {
    return IndexKey({record.BL_YR, record.BL_MM, record.HSN_CD, record.BAN, record.INVO_TRACK_NO});
}

}  // namespace

TFARRec528::TFARRec528(const components::Record& line)
    : BL_YR(ValueOf(line, "BL_YR")),
      BL_MM(ValueOf(line, "BL_MM")),
      HSN_CD(ValueOf(line, "HSN_CD")),
      BAN(ValueOf(line, "BAN")),
      VAT_LOSN_X9(ValueOf(line, "VAT_LOSN_X9")),
      INVO_DATE(ValueOf(line, "INVO_DATE")),
      INVO_TRACK_NO(ValueOf(line, "INVO_TRACK_NO")),
      FA_REF_NM(ValueOf(line, "FA_REF_NM")),
      FA_REF_QTY(ValueOf(line, "FA_REF_QTY")),
      FA_REF_AMT_Singl(ValueOf(line, "FA_REF_AMT")),
      FA_REF_TAX_Singl(ValueOf(line, "FA_REF_TAX")),
      USE_NM(ValueOf(line, "USE_NM")) {}

InvoiceClaims::InvoiceClaims(const components::RecordFile& list) {
    for (const components::Record& line : list) {
        const TFARRec528 record(line);
        // The first line of an invoice creates a sum of zero. Lines with taxes of 1500 and 1000
        // under one key leave 2500 for both.
        AmountAndTax& sum = sums_[InvoiceKey(record)];
        sum.amount += common::ParseZonedNumber(record.FA_REF_AMT_Singl);
        sum.tax += common::ParseZonedNumber(record.FA_REF_TAX_Singl);
    }
}

AmountAndTax InvoiceClaims::SumFarInvoice(const TFARRec528& record) const {
    // A record whose key is not in the list gets zero for both figures.
    return sums_.value(InvoiceKey(record));
}

}  // namespace audit
