#pragma once

#include "common/identity.h"
#include "rules/invoice_rules.h"
#include "rules/tax_checks.h"

// What the purchase and the sales rules are made of. Callers use rules/invoice_rules.h.
namespace rules::invoice {

using namespace invoice_code;
using common::IsBlank;
using common::IsEightDigits;
using common::IsZeroOrBlank;
using common::Trim;

inline constexpr QStringView kZeroBan = u"00000000";

/// The text begins with one of `characters`; an empty text begins with none.
inline bool StartsWithOneOf(QStringView text, std::u16string_view characters) {
    return !text.isEmpty() && characters.find(text.front().unicode()) != std::u16string_view::npos;
}

/// One record under test, and the questions that many tests ask of it.
struct Check : InvoiceRecord, Findings {
    Check(const InvoiceRecord& record, const RuleContext& ruleContext)
        : InvoiceRecord(record),
          context(ruleContext),
          amount(DigitsToInt64(record.SALE_AMT_N12)),
          tax(DigitsToInt64(record.BUSI_TAX_N10)) {}

    bool LevyIn(std::u16string_view types) const { return StartsWithOneOf(LEVY_TP, types); }
    /// A blank ("D") or voided ("F") invoice number.
    bool IsUnused() const { return LevyIn(u"DF"); }
    bool IsSummary() const { return SUMY_MK == u"A"; }
    /// Anything at all was entered as track or number.
    bool HasInvoiceText() const { return !IsBlank(InvoiceTrack) || !IsBlank(InvoiceNo); }
    /// For these two, zeros count as nothing.
    bool HasInvoice() const { return !IsZeroOrBlank(InvoiceTrack) || !IsZeroOrBlank(InvoiceNo); }
    bool HasVoucher() const { return !IsZeroOrBlank(OtherDocNo); }
    bool IsTrackValid() const {
        return context.tracks->IsInvoiceTrackValid(InvoiceTrack, DATA_YYMM_X5, FORMAT_CD);
    }
    TaxedAmount Figures() const { return {LevyIn(u"23") ? 0 : context.generalRate, tax, amount}; }

    const RuleContext& context;
    const int64_t amount;
    const int64_t tax;
};

using Tests = std::span<const Test<Check>>;

Tests PurchaseTests(int64_t format);
Tests SalesTests(int64_t format);

/// The period test failed: a track cannot be right for a wrong period either.
void AddPeriodFault(Check& check);
/// The track is assigned for the record's period, and the number has eight digits.
void InvoiceOfPeriod(Check& check);
/// The track was at some time assigned to one of `formats`, and the number has eight digits.
void InvoiceOfFormats(Check& check, QStringView formats);
/// The month is being filed now.
void FilingPeriod(Check& check);
void NoOtherVoucher(Check& check);
/// Like `NoOtherVoucher`, but zeros count as nothing.
void NoOtherVoucherButZeros(Check& check);
void LevyTypeWithAmount(Check& check);
void NoSpecialRate(Check& check);
void NoCustomsMode(Check& check);
/// `CheckTaxByFormat` on the record's figures.
void ComputedTax(Check& check);
/// Adds the codes for a tax on a zero-rated or exempt record, and says whether there is one.
bool AddTaxOnUntaxed(Check& check);

}  // namespace rules::invoice
