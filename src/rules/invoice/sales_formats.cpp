/*
 * Holds the tests for sales records of formats 31 to 38 and hands out the table for one format.
 * The sides are swapped against purchases: P_FIELD2 is the business's own BAN and P_FIELD1 the
 * buyer's. Tests read the shared `Check` and add codes in table order. Many branch on three
 * questions: whether the record is unused, whether it is a summary, and whether the buyer is a
 * business, which zeros or blanks deny.
 */
#include "common/period.h"
#include "rules/invoice/invoice_check.h"

namespace rules::invoice {

namespace {

// Period and parties

void AllowancePeriod(Check& check) {
    const RuleContext& context = check.context;
    if (!common::IsAllowancePeriod(context.workPeriod, check.DATA_YYMM_X5, context.FilesMonthly())) {
        AddPeriodFault(check);
    }
}

void RegistrationNo(Check& check) {
    check.AddIf(!check.context.IsRegisteredAs(check.P_FIELD2, check.VAT_LOSN_X9), kRegistrationNo);
}

void SellerInBusiness(Check& check) {
    check.AddIf(!check.context.IsOwnBan(check.P_FIELD2), kSellerNotInBusiness);
}

// On an unused record any buyer is wrong, even a valid BAN or zeros.
bool IsBuyerBanWrong(const Check& check) {
    return !CheckBanField(check.P_FIELD1, false) || (check.IsUnused() && !IsBlank(check.P_FIELD1));
}

void BuyerBan(Check& check) {
    check.AddIf(IsBuyerBanWrong(check), kBuyer);
}

// Kept apart from `BuyerBan` on format 35, so a buyer can be reported for both reasons. Format 34
// lists it after `Buyer`, which already tests the same, and so reports such a buyer twice.
void BuyerIsNotSeller(Check& check) {
    check.AddIf(check.P_FIELD1 == check.P_FIELD2, kBuyer);
}

void Buyer(Check& check) {
    check.AddIf(IsBuyerBanWrong(check) || check.P_FIELD1 == check.P_FIELD2, kBuyer);
}

void BuyerUnlessSummary(Check& check) {
    if (!check.IsSummary()) {
        Buyer(check);
    }
}

// Zeros for the buyer are let through on a record with a summary mark or with a levy type outside
// 1 to 3. They have a code of their own.
void BuyerNotZeros(Check& check) {
    check.AddIf(IsBlank(check.SUMY_MK) && check.LevyIn(u"123") && check.P_FIELD1 == kZeroBan, kBuyerZeros);
}

// Summary records

void RangeEnd(Check& check) {
    if (check.IsSummary()) {
        // The numbers are compared as text, which gives numeric order for two texts of eight
        // digits. The end must lie beyond the start: from "00000101" to "00000150" passes, to
        // "00000101" does not.
        check.AddIf(!IsEightDigits(check.InvoiceEndNo) || check.InvoiceEndNo <= check.InvoiceNo, kRangeEnd);
    }
}

void SummaryMark(Check& check) {
    check.AddIf(!IsBlank(check.SUMY_MK) && !check.IsSummary(), kSummaryMark);
}

void Range(Check& check) {
    SummaryMark(check);
    RangeEnd(check);
    if (IsBlank(check.SUMY_MK)) {
        // Without a mark the record stands for one invoice, so an end number may be blank, zeros
        // or the invoice's own number.
        check.AddIf(!IsZeroOrBlank(check.InvoiceEndNo) && check.InvoiceEndNo != check.InvoiceNo, kRangeEnd);
    }
}

void NoSummary(Check& check) {
    check.AddIf(!IsBlank(check.SUMY_MK), kSummaryMarkNotAllowed);
}

// Voucher numbers

void VoucherCharacters(Check& check) {
    check.AddIf(!common::IsAlphaNumeric(Trim(check.OtherDocNo)), kOtherVoucher);
}

void ReturnedInvoice(Check& check) {
    InvoiceOfFormats(check, u"31,33,35");
}

// Unlike the purchase test of this name, a record with neither number does not get
// `kInvoiceOrVoucher`; it goes to the character test alone.
void ReturnedInvoiceOrVoucher(Check& check) {
    if (!check.HasInvoice()) {
        VoucherCharacters(check);
        return;
    }
    check.AddIf(check.HasVoucher(), kInvoiceOrVoucher);
    InvoiceOfFormats(check, u"32,34");
    NoOtherVoucher(check);
}

/// Another voucher's number that is shaped like an invoice number needs a track of `period`.
void InvoiceOrVoucher(Check& check, QStringView period) {
    if (check.HasInvoice() && check.HasVoucher()) {
        check.Add(kInvoiceOrVoucher);
    } else if (check.HasInvoice()) {
        InvoiceOfPeriod(check);
    } else if (IsInvoiceNumber(check.OtherDocNo)) {
        // `IsInvoiceNumber` has made sure of ten characters, which `first(2)` relies on.
        const QStringView track = check.OtherDocNo.first(2);
        // `period` matters only here; a number in the invoice fields goes to `InvoiceOfPeriod`,
        // which is not given it.
        check.AddIf(!check.context.tracks->IsInvoiceTrackValid(track, period, check.FORMAT_CD), kTrack);
    }
}

void SpecialInvoiceOrVoucher(Check& check) {
    InvoiceOrVoucher(check, check.context.workPeriod);
}

// A return looks up the track in the record's own month, while the sale uses the work period.
void ReturnedSpecialInvoiceOrVoucher(Check& check) {
    InvoiceOrVoucher(check, check.DATA_YYMM_X5);
}

// Levy type and tax

void AnyLevyType(Check& check) {
    check.AddIf(!check.LevyIn(u"123DF"), kLevyType, kTaxOfLevyType);
}

// Leaves out levy type 2, which `AnyLevyType` accepts; the return of such a sale leaves out D and
// F as well.
void SpecialLevyType(Check& check) {
    check.AddIf(!check.LevyIn(u"13DF"), kLevyType, kTaxOfLevyType);
}

void ReturnedSpecialLevyType(Check& check) {
    check.AddIf(!check.LevyIn(u"13"), kLevyType, kTaxOfLevyType);
}

void UnusedHasNoAmounts(Check& check) {
    check.AddIf(check.IsUnused() && (check.amount != 0 || check.tax != 0), kUnusedWithAmount);
}

// On formats 31, 32 and 35 `Range` has already called `RangeEnd`, so a bad end on an unused
// summary is reported twice.
void UnusedInvoices(Check& check) {
    if (check.IsUnused()) {
        UnusedHasNoAmounts(check);
        RangeEnd(check);
    }
}

void TaxIncluded(Check& check) {
    check.AddIf(check.tax != 0, kTax);
}

void NoTax(Check& check) {
    check.AddIf(check.tax != 0, kTaxNotAllowed);
}

// Drops the result of `AddTaxOnUntaxed` to give it the same form as the other tests in the tables.
void NoTaxOnUntaxed(Check& check) {
    AddTaxOnUntaxed(check);
}

/// Only a single sale to a business shows its tax; any other includes it in the amount.
void TaxByBuyer(Check& check) {
    if (!check.LevyIn(u"123")) {
        return;
    }
    if (check.IsSummary() || IsZeroOrBlank(check.P_FIELD1)) {
        TaxIncluded(check);
    } else {
        ComputedTax(check);
    }
}

/// `ComputedTax` for formats that test it whatever the levy type.
void ComputedTaxOfAnyLevy(Check& check) {
    const int code = CheckTaxByFormat(check.FORMAT_CD, check.LEVY_TP.left(1), false, check.Figures());
    // The result is itself the code to report, with 0 for a tax that passes.
    check.AddIf(code != 0, code);
}

// A tax of 0 passes unless a taxable sale to a business exceeds the limit; an amount equal to the
// limit still passes. A stated tax must be right, must not stand on a summary and needs a valid
// buyer. Those three are tested independently, so one record can collect all their codes.
void TaxNeedsBuyer(Check& check) {
    if (check.IsUnused()) {
        return;
    }
    if (check.tax == 0) {
        const bool toBusiness = !IsZeroOrBlank(check.P_FIELD1);
        check.AddIf(toBusiness && check.LEVY_TP == u"1" && check.amount > kLargestUntaxedAmount,
                    kTaxNotAllowed);
        return;
    }
    ComputedTaxOfAnyLevy(check);
    check.AddIf(check.IsSummary(), kTax, kSummaryMark);
    check.AddIf(!CheckBanField(check.P_FIELD1, true), kBuyer);
}

// A single sale without a business buyer must show no tax, and one to a business must show the
// computed tax. A summary may do either: 0 is accepted as it stands, any other tax is computed.
void TaxWithoutInvoice(Check& check) {
    if (check.IsUnused()) {
        return;
    }
    if (!check.IsSummary() && IsZeroOrBlank(check.P_FIELD1)) {
        TaxIncluded(check);
    } else if (!check.IsSummary() || check.tax != 0) {
        ComputedTaxOfAnyLevy(check);
    }
}

/// A zero-rated sale went through customs ("2") or did not ("1").
void CustomsModeOfZeroRate(Check& check) {
    if (check.LEVY_TP == u"2") {
        // Levy type 2 must state a mode, types 1 and 3 must not, and other types are not tested.
        check.AddIf(!StartsWithOneOf(check.PCTS_MODE, u"12"), kCustomsMode);
    } else if (check.LEVY_TP == u"1" || check.LEVY_TP == u"3") {
        NoCustomsMode(check);
    }
}

// Special tax rates

void NoTaxOrRateOnUntaxed(Check& check) {
    NoTaxOnUntaxed(check);
    check.AddIf(check.LevyIn(u"23") && !IsBlank(check.SP_TAX_RATE), kLevyType, kTaxNotAllowed, kSpecialRate);
}

// Judges the first character only and lets a blank pass. `SpecialRateCode` therefore asks
// separately for a code on levy type 1.
void RateCodeAmong(Check& check, std::u16string_view codes) {
    check.AddIf(!IsBlank(check.SP_TAX_RATE) && !StartsWithOneOf(check.SP_TAX_RATE, codes), kSpecialRate);
}

// Unused numbers may be recorded as a range, so a summary mark is allowed there and the end number
// is tested. A real sale must be single.
void SpecialSale(Check& check) {
    if (check.IsUnused()) {
        UnusedHasNoAmounts(check);
        check.AddIf(!IsBlank(check.SUMY_MK) && !check.IsSummary(), kSummaryMarkNotAllowed);
        RangeEnd(check);
    } else {
        NoSummary(check);
        NoTaxOrRateOnUntaxed(check);
    }
}

void SpecialRateCode(Check& check) {
    RateCodeAmong(check, u"123456");
    check.AddIf(check.LEVY_TP == u"1" && IsBlank(check.SP_TAX_RATE), kSpecialRate);
}

// Rate and tax are tested only on a return that was used. It accepts rate code 7, which a sale
// does not. For an unused one `NoSummary` runs a second time after its own table entry, so a mark
// is reported twice.
void SpecialReturn(Check& check) {
    if (check.IsUnused()) {
        check.AddIf(check.amount != 0, kLevyType, kSpecialRate);
        NoSummary(check);
    } else {
        NoTaxOrRateOnUntaxed(check);
        RateCodeAmong(check, u"1234567");
        NoTax(check);
    }
}

// The formats. Tests that look something up, convert or calculate name their guard.
// clang-format off

/// Triplicate or computer invoice.
constexpr Test<Check> kFormat31[] = {
    {RegistrationNo}, {FilingPeriod, "[-4]"}, {Buyer}, {BuyerNotZeros}, {SellerInBusiness},
    {InvoiceOfPeriod, "[-9-10-11]"}, {NoOtherVoucherButZeros}, {Range}, {AnyLevyType}, {TaxByBuyer, "[-12]"},
    {UnusedInvoices}, {NoSpecialRate}, {CustomsModeOfZeroRate}};

/// Duplicate invoice, which includes its tax.
constexpr Test<Check> kFormat32[] = {
    {FilingPeriod, "[-4]"}, {RegistrationNo}, {SellerInBusiness}, {Buyer}, {InvoiceOfPeriod, "[-9-10-11]"},
    {NoOtherVoucher}, {Range}, {AnyLevyType}, {NoTaxOnUntaxed}, {UnusedInvoices}, {TaxIncluded},
    {NoSpecialRate}, {CustomsModeOfZeroRate}};

/// Return or allowance on formats 31 and 35.
constexpr Test<Check> kFormat33[] = {
    {AllowancePeriod, "[-4]"}, {RegistrationNo}, {NoSummary}, {Buyer}, {BuyerNotZeros}, {SellerInBusiness},
    {ReturnedInvoice, "[-9-10-11]"}, {NoOtherVoucher}, {LevyTypeWithAmount}, {ComputedTax, "[-12]"},
    {UnusedInvoices}, {NoSpecialRate}, {NoCustomsMode}};

/// Return or allowance on formats 32 and 36.
constexpr Test<Check> kFormat34[] = {
    {AllowancePeriod, "[-4]"}, {RegistrationNo}, {NoSummary}, {Buyer}, {BuyerNotZeros}, {SellerInBusiness},
    {ReturnedInvoiceOrVoucher, "[-9-10-11]"}, {LevyTypeWithAmount}, {BuyerIsNotSeller}, {ComputedTax, "[-12]"},
    {UnusedInvoices}, {NoSpecialRate}, {NoCustomsMode}};

/// Triplicate cash-register or electronic invoice.
constexpr Test<Check> kFormat35[] = {
    {FilingPeriod, "[-4]"}, {RegistrationNo}, {SellerInBusiness}, {BuyerBan}, {BuyerIsNotSeller},
    {BuyerNotZeros}, {InvoiceOfPeriod, "[-9-10]"}, {NoOtherVoucherButZeros}, {AnyLevyType}, {Range},
    {TaxNeedsBuyer, "[-12]"}, {NoTaxOnUntaxed}, {UnusedInvoices}, {NoSpecialRate}, {CustomsModeOfZeroRate}};

/// Sale without a uniform invoice.
constexpr Test<Check> kFormat36[] = {
    {FilingPeriod, "[-4]"}, {VoucherCharacters}, {RegistrationNo}, {Buyer}, {BuyerNotZeros}, {SellerInBusiness},
    {LevyTypeWithAmount}, {SummaryMark}, {TaxWithoutInvoice, "[-12]"}, {NoTaxOnUntaxed}, {UnusedHasNoAmounts},
    {NoSpecialRate}, {CustomsModeOfZeroRate}};

/// Sale at a special tax rate.
constexpr Test<Check> kFormat37[] = {
    {FilingPeriod, "[-4]"}, {RegistrationNo}, {BuyerUnlessSummary}, {BuyerNotZeros}, {SellerInBusiness},
    {SpecialInvoiceOrVoucher, "[-9-10]"}, {VoucherCharacters}, {SpecialLevyType}, {SpecialSale},
    {SpecialRateCode}, {NoTax}, {NoCustomsMode}};

/// Return or allowance on format 37.
constexpr Test<Check> kFormat38[] = {
    {AllowancePeriod, "[-4]"}, {RegistrationNo}, {NoSummary}, {Buyer}, {BuyerNotZeros}, {SellerInBusiness},
    {ReturnedSpecialInvoiceOrVoucher, "[-9-10]"}, {VoucherCharacters}, {ReturnedSpecialLevyType},
    {SpecialReturn}, {NoCustomsMode}};

// clang-format on

}  // namespace

Tests SalesTests(int64_t format) {
    constexpr int kFirstFormat = 31;
    // Index 0 is format 31, so the order of the tables must follow the format numbers.
    static constexpr std::array<Tests, 8> kFormats = {kFormat31, kFormat32, kFormat33, kFormat34,
                                                      kFormat35, kFormat36, kFormat37, kFormat38};
    // `at` throws `std::out_of_range` outside 31 to 38; `CheckInvoiceRecord` asks `IsSalesFormat`
    // first.
    return kFormats.at(format - kFirstFormat);
}

}  // namespace rules::invoice
