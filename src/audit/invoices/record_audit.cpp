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

bool IsDigitsOrBlank(QStringView ban) {
    return IsDigits(ban) || IsBlank(ban);
}

/// The fields that a format lacks are empty in `record`, and pass.
void CheckFieldShapes(const rules::InvoiceRecord& record, int format, Findings& found) {
    found.AddIf(!rules::IsPurchaseFormat(format) && !rules::IsSalesFormat(format), kFormat);
    found.AddIf(!IsDigits(record.BUSI_TAX_N10), kTaxNotDigits);
    found.AddIf(!IsDigits(record.SALE_AMT_N12), kAmountNotDigits);
    found.AddIf(!common::IsValidPeriod(record.DATA_YYMM_X5), kPeriod);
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

/// The invoice numbers that a sale stands for.
struct SoldRange {
    int64_t first;
    int64_t last;
    char16_t levy;

    SoldRange(QStringView number, QStringView endNumber, char16_t levyType)
        : first(common::TryToInt(common::Trim(number)).value_or(-1)),
          last(common::TryToInt(common::Trim(endNumber)).value_or(first)),
          levy(levyType) {}

    bool Holds(int64_t number) const { return number >= first && number <= last; }
    bool Overlaps(const SoldRange& other) const {
        return Holds(other.first) || Holds(other.last) || other.Holds(first);
    }
    bool IsIssued() const { return levy >= u'1' && levy <= u'3'; }

    /// Issued invoices may share a number (one invoice with mixed items), and a summary may span voided ones.
    bool ConflictsWith(const SoldRange& next) const {
        const bool nextUnused = next.levy == u'D' || next.levy == u'F';
        if (IsIssued()) {
            return first == last ? nextUnused : next.levy == u'D';
        }
        if (levy == u'F') {
            return nextUnused || (next.IsIssued() && next.first == next.last);
        }
        return levy == u'D';
    }
};

bool IsSellerBlocking(const InvoiceLine& line) {
    const QStringView seller = line[P_FIELD2];
    switch (line.Format()) {
        case 21:
        case 23:
            return common::IsZeroOrBlank(seller);
        case 24:
            return rules::IsInvoiceNumber(line[P_FIELD3]) ? common::IsZeroOrBlank(seller) : IsBlank(seller);
        case 25:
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

SalesOverlaps::SalesOverlaps(const InvoiceFile& file) {
    for (int position = 0; position < file.Count();) {
        file.ReadAhead(position);
        position = rules::IsSalesFormat(file[position].Format()) ? Scan(file, position) : position + 1;
    }
}

const QString* SalesOverlaps::Find(int position) const {
    const auto found = std::ranges::lower_bound(overlaps_, position, {}, &Overlap::position);
    return found != overlaps_.end() && found->position == position ? &found->otherInvoice : nullptr;
}

int SalesOverlaps::Scan(const InvoiceFile& file, int start) {
    const InvoiceLine startLine = file[start];
    const rules::InvoiceRecord record = startLine.ToRecord();
    const SoldRange range(record.InvoiceNo, record.InvoiceEndNo, record.LEVY_TP.front().unicode());
    bool found = false;
    int next = start + 1;
    for (; next < file.Count(); ++next) {
        const InvoiceLine line = file[next];
        if (!rules::IsSalesFormat(line.Format()) || line.Track() != record.InvoiceTrack) {
            break;
        }
        const SoldRange nextRange(line.Number(), line.IsSummary() ? line[P_FIELD1] : QStringView(),
                                  line.Levy());
        if (!range.Overlaps(nextRange)) {
            break;
        }
        if (range.ConflictsWith(nextRange)) {
            if (!std::exchange(found, true)) {
                overlaps_.push_back({start, line[P_FIELD3].toString()});
            }
            overlaps_.push_back({next, startLine[P_FIELD3].toString()});
        }
    }
    return next;
}

RecordFindings RecordAudit::AuditInvoiceRecord(int position) const {
    const InvoiceLine line = file_[position];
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
            otherInvoice = line.IsUnused() ? *overlap : QString();
        }
        found.AddIf(!IsBlank(record.CREDIT_DED_CD), kDeductionCode);
    }
    AddRuleCodes(rules::CheckInvoiceRecord(record, context_), found);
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
            return !rules::IsCustomsFormat(line.Format()) && !line.IsSummary();
        case kTrack:
            return !rules::IsInvoiceNumber(line[P_FIELD3]);
        case kLevyType:
            return line.Levy() < u'1' || line.Levy() > u'3';
        case kDeductionCode:
            return IsDeductionCodeBlocking(line);
        default:
            return true;
    }
}

bool AreOldDeductionCodesAllowed() {
    return common::gRocToday < u"095";
}

}  // namespace audit
