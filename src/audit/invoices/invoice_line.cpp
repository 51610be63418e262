/*
 * Gives the shared fields of a record their meaning, which depends on the format code and the
 * summary mark. `ToRecord` first takes most fields as they stand, then hands the shared ones on in
 * the role that fits. A field that has moved is emptied, so that the rules do not also read it in
 * its usual role.
 */
#include "audit/invoices/invoice_line.h"

#include "rules/tax_checks.h"

namespace audit {

namespace {

using namespace common::invoice;

bool MayCarryOtherVoucher(int format) {
    return (format >= 22 && format <= 25) || format == 27 || format == 34 || (format >= 36 && format <= 38);
}

bool HasSummaryCount(int format, bool summary) {
    return format == 26 || format == 27 || (summary && (format == 22 || format == 25));
}

}  // namespace

int InvoiceLine::Format() const {
    return static_cast<int>(rules::DigitsToInt64((*this)[FORMAT_CD]));
}

// The slice runs past the end of `P_FIELD2` into `P_FIELD3`, so the two must stay side by side in
// the layout.
QStringView InvoiceLine::CustomsNo() const {
    return Text().sliced(P_FIELD2.StartPos + kCountLength, P_FIELD2.Size - kCountLength + P_FIELD3.Size);
}

QStringView InvoiceLine::OwnBan() const {
    return (*this)[units_.front() == u'2' ? P_FIELD1 : P_FIELD2];
}

rules::InvoiceRecord InvoiceLine::ToRecord() const {
    const InvoiceLine& line = *this;
    const int format = Format();
    rules::InvoiceRecord record = {.FORMAT_CD = line[FORMAT_CD],
                                   .VAT_LOSN_X9 = line[VAT_LOSN_X9],
                                   .DATA_YYMM_X5 = line[DATA_YYMM_X5],
                                   .P_FIELD1 = line[P_FIELD1],
                                   .P_FIELD2 = line[P_FIELD2],
                                   .SALE_AMT_N12 = line[SALE_AMT_N12],
                                   .LEVY_TP = line[LEVY_TP],
                                   .BUSI_TAX_N10 = line[BUSI_TAX_N10],
                                   .CREDIT_DED_CD = line[CREDIT_DED_CD],
                                   .SP_TAX_RATE = line[SP_TAX_RATE],
                                   .SUMY_MK = line[SUMY_MK],
                                   .PCTS_MODE = line[PCTS_MODE],
                                   .LenientTax = format != 23 && format != 24};
    // The early return leaves track, number, other voucher and summary fields empty: `P_FIELD3` is
    // already used up by the customs number.
    if (rules::IsCustomsFormat(format)) {
        record.P_FIELD2 = {};
        record.CustomsNo = CustomsNo();
        return record;
    }
    // "BB" and eight digits is the carrier number of a utility bill, not an invoice.
    if (MayCarryOtherVoucher(format) && (!rules::IsInvoiceNumber(line[P_FIELD3]) || Track() == u"BB")) {
        record.OtherDocNo = common::TrimRight(line[P_FIELD3]);
    } else {
        // A malformed number of a format that takes no other voucher also lands here, so that the
        // digit check can report it.
        record.InvoiceTrack = Track();
        record.InvoiceNo = Number();
    }
    if (HasSummaryCount(format, IsSummary())) {
        record.SummaryCount = record.P_FIELD2.first(kCountLength);
        record.SummaryRest = record.P_FIELD2.sliced(kCountLength);
        record.P_FIELD2 = {};
    } else if (rules::IsSalesFormat(format) && format != 36 && IsSummary()) {
        // Here `P_FIELD1` is the last number of a range; left in place, it would be checked as the
        // buyer.
        record.InvoiceEndNo = std::exchange(record.P_FIELD1, {});
    }
    return record;
}

}  // namespace audit
