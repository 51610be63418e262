/*
 * Finds the faults of one invoice record and tells which of them block. `AuditInvoiceRecord` joins
 * three sources into one list of codes: the shape of the fields, the duplicates and overlaps
 * looked up by the record's position in the file, and the tax rules. `IsBlocking` then takes a
 * single code with its line and reads the raw fields again, since the same code can block on one
 * line and pass on another.
 */
#include "audit/invoices/record_audit.h"

#include "common/period.h"
#include "common/work_period.h"

namespace audit {

namespace {

using namespace common::invoice;
using namespace rules::invoice_code;
using common::IsBlank;
using common::IsDigits;
using rules::Findings;

/// Formats above this one take no deduction code: the sales, and those that no rule knows.
constexpr int kHighestFormatWithDeduction = 30;

bool IsDigitsOrBlank(QStringView ban) {
    return IsDigits(ban) || IsBlank(ban);
}

/// The fields that a format lacks are empty in `record`, and pass.
void CheckFieldShapes(const rules::InvoiceRecord& record, int format, Findings& found) {
    found.AddIf(!rules::IsPurchaseFormat(format) && !rules::IsSalesFormat(format), kFormat);
    found.AddIf(!IsDigits(record.BUSI_TAX_N10), kTaxNotDigits);
    found.AddIf(!IsDigits(record.SALE_AMT_N12), kAmountNotDigits);
    found.AddIf(!common::IsValidPeriod(record.DATA_YYMM_X5), kPeriod);
    // An empty number means that `ToRecord` read the field as a customs number or another voucher,
    // so it is no fault here.
    found.AddIf(!record.InvoiceNo.isEmpty() && !IsDigits(record.InvoiceNo), kInvoiceNoNotDigits);
    if (rules::IsPurchaseFormat(format) || rules::IsSalesFormat(format)) {
        found.AddIf(!IsDigitsOrBlank(record.P_FIELD1), kBuyerNotDigits);
        found.AddIf(!IsDigitsOrBlank(record.P_FIELD2), kSellerNotDigits);
        found.AddIf(!record.InvoiceEndNo.isEmpty() && !IsDigits(record.InvoiceEndNo), kRangeEndNotDigits);
    }
}

/// A file cannot hold both kinds of voucher number, and faults in both halves of one field become one code.
void AddRuleCodes(const common::TRtn& codes, Findings& found) {
    bool countWrong = false;
    bool restWrong = false;
    for (const int64_t code : codes) {
        const bool isCount = code == kSummaryCount || code == kCustomsSummaryCount;
        const bool isRest = code == kSummaryRest || code == kCustomsNo;
        countWrong = countWrong || isCount;
        restWrong = restWrong || isRest;
        if (countWrong && restWrong && (isCount || isRest)) {
            found.AddIf(isRest, code == kSummaryRest ? kSummaryCountAndRest : kSummaryCountAndCustomsNo);
        } else {
            found.AddIf(code != kInvoiceOrVoucher, code);
        }
    }
}

bool IsSellerBlocking(const InvoiceLine& line) {
    const QStringView seller = line[P_FIELD2];
    switch (line.Format()) {
        case 21:
        case 23:
            return common::IsZeroOrBlank(seller);
        case 24:
            // Format 24 may carry another voucher in place of an invoice. A seller of zeros then
            // passes and only a blank one blocks, while with a proper invoice number both block.
            return rules::IsInvoiceNumber(line[P_FIELD3]) ? common::IsZeroOrBlank(seller) : IsBlank(seller);
        case 25:
            // A summary keeps its count at the start of this field, so there is no seller to miss.
            return !line.IsSummary() && common::IsZeroOrBlank(seller);
        default:
            return false;
    }
}

bool IsDeductionCodeBlocking(const InvoiceLine& line) {
    const QStringView code = line[CREDIT_DED_CD];
    return rules::IsPurchaseFormat(line.Format()) &&
           (IsBlank(code) || (!AreOldDeductionCodesAllowed() && code != u"1" && code != u"2"));
}

}  // namespace

RecordFindings RecordAudit::AuditInvoiceRecord(int position, const InvoiceLine& line) const {
    const int format = static_cast<int>(common::ToInt(line[FORMAT_CD]));
    const rules::InvoiceRecord record = line.ToRecord();
    Findings found;
    QString otherInvoice;

    CheckFieldShapes(record, format, found);
    if (file_.IsDuplicatePurchase(position)) {
        found.Add(kDuplicatePurchase);
        otherInvoice = record.InvoiceTrack.toString().append(record.InvoiceNo);
    }
    if (rules::IsSalesFormat(format)) {
        if (const QString* overlap = overlaps_.Find(position)) {
            found.Add(kLevyType, kInvoiceNo);
            // The overlapping number is passed on only for a blank or voided line; for others the
            // text stays empty, though the overlap is still reported.
            otherInvoice = line.IsUnused() ? *overlap : QString();
        }
    }
    // A sale with a deduction code is reported here but does not block, as
    // `IsDeductionCodeBlocking` holds for purchases only.
    found.AddIf(format > kHighestFormatWithDeduction && !IsBlank(record.CREDIT_DED_CD), kDeductionCode);
    AddRuleCodes(rules::CheckInvoiceRecord(record, context_), found);
    // Read from the line, because `ToRecord` does not fill in the serial number.
    found.AddIf(!IsDigits(line[SERIAL_NO_N7]), kSerialNo);
    return {std::move(found.codes), otherInvoice};
}

bool IsBlocking(int64_t code, const InvoiceLine& line) {
    switch (code) {
        case kBuyer:
        case kOtherVoucher:
        case kTax:
        case kTaxOfLevyType:
        case kVoucherMissing:
        case kTaxBase:
        case kTaxNotAllowed:
        case kTaxOffByOne:
        case kCustomsNoLength:
        case kBuyerZeros:
        case kTaxOffByTen:
        case kDuplicatePurchase:
        case kUnusedWithAmount:
            return false;
        case kSeller:
            return IsSellerBlocking(line);
        case kSummaryCount:
            // On a summary line a bad count passes; the statistics take a count that is no number
            // as 1.
            return !rules::IsCustomsFormat(line.Format()) && !line.IsSummary();
        case kTrack:
            return !rules::IsInvoiceNumber(line[P_FIELD3]);
        case kLevyType:
            // Levy types 1 to 3 pass, being those whose amounts the statistics add up. "D" and "F"
            // sort above "3" and so block when this code is found.
            return line.Levy() < u'1' || line.Levy() > u'3';
        case kDeductionCode:
            return IsDeductionCodeBlocking(line);
        default:
            // A code not listed above blocks, so a new one that should only warn needs its own
            // case.
            return true;
    }
}

bool AreOldDeductionCodesAllowed() {
    // Compared as text, which needs a year of three digits in front: "0941231" sorts before "095",
    // "0950101" after it. The current day decides, not the period of the record.
    return common::gRocToday < u"095";
}

}  // namespace audit
