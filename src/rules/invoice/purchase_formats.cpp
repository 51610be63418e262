/*
 * Holds the tests for purchase records of formats 21 to 29 and hands out the table for one format.
 * A test takes the shared `Check`, compares its fields with the rule context or with one another,
 * and adds a code for what fails. Table order matters twice: it sets the order of the codes, and
 * `DropZeroSeller` clears a field that later tests read again. Where formats differ in a code, a
 * flag or a list of formats, small wrappers pass that difference to a common helper.
 */
#include "common/amounts.h"
#include "rules/invoice/invoice_check.h"

namespace rules::invoice {

namespace {

constexpr int64_t kSmallestSummary = 2;
/// Only invoices with up to this much tax may be summed into one record.
constexpr int64_t kLargestAverageTax = 500;
// Counts the prefix as well: "BB" plus eight characters.
constexpr qsizetype kCarrierNoLength = 10;
/// From this month on utility bills carry a carrier number, "BB" and eight characters, for an invoice number.
constexpr QStringView kFirstCarrierPeriod = u"10501";
constexpr QStringView kCarrierPrefix = u"BB";

// Period and parties

void ClaimablePeriod(Check& check) {
    if (!check.context.IsClaimable(check.DATA_YYMM_X5)) {
        AddPeriodFault(check);
    }
}

// A record without invoice text skips this test. On format 25 the month of a carrier number is
// bounded in `InvoiceOrCarrier` instead.
void ClaimablePeriodOfInvoice(Check& check) {
    if (check.HasInvoiceText()) {
        ClaimablePeriod(check);
    }
}

void FilingPeriodOfInvoice(Check& check) {
    if (check.HasInvoiceText()) {
        FilingPeriod(check);
    }
}

// Adds `kPeriod` directly, where `ClaimablePeriod` goes through `AddPeriodFault`.
void ClaimablePeriodOfCustoms(Check& check) {
    check.AddIf(!check.context.IsClaimable(check.DATA_YYMM_X5), kPeriod);
}

void FilingPeriodOfCustoms(Check& check) {
    check.AddIf(!check.context.IsInFilingPeriod(check.DATA_YYMM_X5), kPeriod);
}

// On a purchase P_FIELD1 is the business's own BAN. The test fails for a BAN outside the context's
// units as well as for a number that differs from the stored one.
void RegistrationNo(Check& check) {
    check.AddIf(!check.context.IsRegisteredAs(check.P_FIELD1, check.VAT_LOSN_X9), kRegistrationNo);
}

void BuyerInBusiness(Check& check) {
    check.AddIf(!check.context.IsOwnBan(check.P_FIELD1), kBuyerNotInBusiness);
}

void SellerBan(Check& check, bool required) {
    check.AddIf(!CheckBanField(check.P_FIELD2, required), kSeller);
}

// The two tests are independent, so a malformed seller that also equals the buyer adds `kSeller`
// twice.
void Seller(Check& check, bool required) {
    SellerBan(check, required);
    check.AddIf(check.P_FIELD2 == check.P_FIELD1, kSeller);
}

void RequiredSeller(Check& check) {
    Seller(check, true);
}

void OptionalSeller(Check& check) {
    Seller(check, false);
}

// A summary is still tested, but with the seller optional. On format 25 `SummaryOrShare` runs
// first and has already emptied a seller of zeros.
void SellerUnlessSummary(Check& check) {
    Seller(check, !check.IsSummary());
}

// Joins both conditions of `Seller` in one, so `kSeller` is added at most once.
void SellerOfInvoice(Check& check) {
    check.AddIf(!CheckBanField(check.P_FIELD2, true) || check.P_FIELD2 == check.P_FIELD1, kSeller);
}

// Summary records

void NoSummary(Check& check, int markCode) {
    if (!IsBlank(check.SUMY_MK)) {
        check.Add(markCode);
    } else if (DigitsToInt64(check.SummaryCount) != 0) {
        check.Add(kSummaryCount);
    }
}

void NoSummary(Check& check) {
    NoSummary(check, kSummaryMarkNotAllowed);
}

void NoSummaryOfReturn(Check& check) {
    NoSummary(check, kSummaryMark);
}

// Stricter than `NoSummary`: mark and count are tested separately, and the count must be blank.
// "0000", which `NoSummary` accepts, gives `kSummaryCount`; "0003" gives `kCustomsSummaryCount`.
void NoSummaryOfCustoms(Check& check) {
    check.AddIf(!IsBlank(check.SUMY_MK), kSummaryMark);
    const QStringView count = Trim(check.SummaryCount);
    check.AddIf(!count.isEmpty(), count == u"0000" ? kSummaryCount : kCustomsSummaryCount);
}

/// On a summary, zeros for the seller mean no seller in all later tests.
void DropZeroSeller(Check& check) {
    // This changes the shared `Check`, not the caller's record. Formats 25, 26 and 27 therefore
    // list their summary test before the seller test, which would otherwise still meet the zeros.
    if (check.P_FIELD2 == kZeroBan) {
        check.P_FIELD2 = {};
    }
}

// "0002" is enough, "0001" is not.
bool SumsSeveral(const Check& check) {
    return DigitsToInt64(check.SummaryCount) >= kSmallestSummary;
}

/// Without a summary mark, a seller field of the wrong length is taken for a count that lacks its mark.
void UnmarkedSeller(Check& check) {
    const QStringView seller = Trim(check.P_FIELD2);
    if (seller.size() == common::kBanLength) {
        check.AddIf(!CheckBanField(seller, true), kSeller);
    } else {
        // A blank seller adds nothing here; whether one is required is left to the seller tests.
        check.AddIf(!seller.isEmpty(), kSummaryCount, kSummaryMark);
    }
}

// Stops at a missing mark, so that seller and count are not judged by summary rules. A bad seller
// is reported here and again by the seller test that follows in the table; repeats are kept.
void RequiredSummary(Check& check) {
    if (!check.IsSummary()) {
        check.Add(kSummaryMark);
        return;
    }
    DropZeroSeller(check);
    SellerBan(check, false);
    check.AddIf(!SumsSeveral(check), kSummaryCount, kSummaryMark);
}

/// Mark "B" is a share of a bill that several businesses pay.
void SummaryOrShare(Check& check) {
    if (IsBlank(check.SUMY_MK)) {
        UnmarkedSeller(check);
    } else if (check.SUMY_MK != u"B") {
        RequiredSummary(check);
    }
}

void OptionalSummary(Check& check) {
    if (IsBlank(check.SUMY_MK)) {
        UnmarkedSeller(check);
    } else if (!check.IsSummary()) {
        check.Add(kSummaryMark);
    } else {
        DropZeroSeller(check);
        check.AddIf(!SumsSeveral(check), kSummaryCount, kSummaryMark);
        // The seller is tested only when the count holds, so a bad count does not bring a seller
        // code along. Digits suffice at this point.
        check.AddIf(SumsSeveral(check) && !IsBlank(check.P_FIELD2) && !common::IsDigits(check.P_FIELD2),
                    kSeller);
    }
}

void NoSummaryRest(Check& check) {
    check.AddIf(!IsBlank(check.SummaryRest), kSummaryRest);
}

// Voucher numbers

/// Another voucher's number is letters and digits, and does not begin like an invoice number.
void OtherVoucherForm(Check& check) {
    const QStringView number = Trim(check.OtherDocNo);
    if (common::IsAlphaNumeric(number)) {
        check.AddIf(!number.isEmpty() && common::IsUpperLetters(number.left(2)), kOtherVoucher);
    } else {
        check.Add(common::HasDoubleByteChar(check.OtherDocNo.left(2)) ? kVoucherDoubleByte : kOtherVoucher);
    }
}

void InvoiceOrVoucher(Check& check) {
    // Equality catches both faults at once: invoice and voucher both present, or both absent. Past
    // this line exactly one of them is there.
    if (check.HasInvoice() == check.HasVoucher()) {
        check.Add(kInvoiceOrVoucher);
    } else if (IsBlank(check.OtherDocNo)) {
        check.AddIf(!check.IsTrackValid() || !IsEightDigits(check.InvoiceNo), kTrack);
    }
}

// A summary must have a voucher number, and an invoice number beside it is not reported here. For
// a single record the two exclude each other.
void VoucherOfSummaryElseEither(Check& check) {
    if (check.IsSummary()) {
        check.AddIf(IsBlank(check.OtherDocNo), kVoucherMissing);
    } else {
        InvoiceOrVoucher(check);
    }
}

void ReturnedInvoiceOrVoucher(Check& check) {
    if (check.HasInvoice() == check.HasVoucher()) {
        check.Add(kInvoiceOrVoucher);
    } else if (check.OtherDocNo.isEmpty()) {
        check.AddIf(!common::IsUpperLetters(check.InvoiceTrack), kTrack);
        // A return on format 24 refers to format 22, hence this list; `ReturnedInvoiceOrCarrier`
        // passes the one for format 23.
        InvoiceOfFormats(check, u"22,24");
    }
}

// Shared by formats 23 and 25, which differ in how they test an invoice number; `testInvoice`
// supplies that part. Before the first carrier period an invoice is the only choice, afterwards
// exactly one of invoice and carrier must be present.
void InvoiceOrCarrier(Check& check, void (*testInvoice)(Check&)) {
    const QStringView carrier = check.OtherDocNo;
    // The periods are compared as text, which matches their order in time only at equal width.
    // `CheckInvoiceRecord` pads short ones with zeros; an unpadded "9912" would sort after
    // "10501".
    if (check.DATA_YYMM_X5 < kFirstCarrierPeriod) {
        testInvoice(check);
        NoOtherVoucher(check);
    } else if (check.HasInvoice() == check.HasVoucher()) {
        check.Add(kInvoiceOrCarrier);
    } else if (IsBlank(carrier)) {
        testInvoice(check);
    } else if (carrier.startsWith(kCarrierPrefix) && carrier.size() == kCarrierNoLength &&
               common::IsUpperAlphaNumeric(carrier)) {
        // `ClaimablePeriodOfInvoice` and `FilingPeriodOfInvoice` test only records with invoice
        // text, so a carrier number gets its own upper bound: in work period "11204" a bill of
        // "11205" is too late.
        check.AddIf(check.DATA_YYMM_X5 > check.context.workPeriod, kPeriod);
    } else {
        check.Add(kCarrierNo);
    }
}

void ReturnedInvoiceOrCarrier(Check& check) {
    // The lambda captures nothing, which lets it convert to the plain function pointer that
    // `InvoiceOrCarrier` takes.
    InvoiceOrCarrier(check, [](Check& invoice) { InvoiceOfFormats(invoice, u"21,23,25"); });
}

// A carrier number dated before carriers began gets `kPeriod` alone, since the month is what does
// not match; without this branch it would be judged as an invoice record.
void InvoiceOfPeriodOrCarrier(Check& check) {
    if (check.DATA_YYMM_X5 < kFirstCarrierPeriod && check.OtherDocNo.startsWith(kCarrierPrefix)) {
        check.Add(kPeriod);
    } else {
        InvoiceOrCarrier(check, InvoiceOfPeriod);
    }
}

void CustomsNumber(Check& check) {
    const QStringView number = Trim(check.CustomsNo);
    const bool tooShort = number.size() < kShortestCustomsNo;
    check.AddIf(tooShort, kCustomsNo);
    // A number that is too short ends here, except on format 29, where the shape is tested too and
    // can add further codes.
    if (!tooShort || check.FORMAT_CD == u"29") {
        // Trimming only the right end lets trailing blanks pass but catches a leading or inner
        // one. A "1" as third character is refused as well; `mid` gives an empty view when the
        // text is shorter.
        if (common::TrimRight(check.CustomsNo).contains(u' ') || check.CustomsNo.mid(2, 1) == u"1") {
            check.Add(kCustomsNo);
        } else {
            check.AddIf(number.size() != kFullCustomsNo, kCustomsNoLength);
        }
    }
    check.AddIf(!common::IsAlphaNumeric(number), kCustomsNo);
}

// Levy type, deduction and tax

void DeductionCode(Check& check) {
    // Only the first character decides. Codes 1 and 2 clash with levy types 2 and 3, and since
    // either field may be the wrong one, both are reported: "1" with levy type "2" fails, "3" with
    // "2" passes.
    if (!StartsWithOneOf(check.CREDIT_DED_CD, u"1234")) {
        check.Add(kDeductionCode);
    } else if (StartsWithOneOf(check.CREDIT_DED_CD, u"12") && check.LevyIn(u"23")) {
        check.Add(kLevyType, kDeductionCode);
    }
}

void NotZeroRated(Check& check) {
    check.AddIf(check.LevyIn(u"2"), kCustomsLevyType);
}

// Format 29 also refuses levy type 3, which `NotZeroRated` lets through on format 28.
void TaxableOnly(Check& check) {
    check.AddIf(check.LevyIn(u"23"), kCustomsLevyType);
}

// `NotZeroRated` has already reported levy type 2 on format 28; computing its tax could add a
// second code for the same mistake.
void ComputedTaxUnlessZeroRated(Check& check) {
    if (!check.LevyIn(u"2")) {
        ComputedTax(check);
    }
}

/// A count of 0 has no average; the summary test has already marked it.
void AverageAtMostLimit(Check& check, int64_t tax, int64_t count) {
    // Subtracting 1 first makes the whole-number division exact: the test is true just when tax
    // exceeds 500 times count. With 3 invoices, 1500 gives 1499 / 3 = 499 and passes, 1501 gives
    // 500 and fails; a plain 1501 / 3 would also be 500 and hide the excess.
    check.AddIf(count > 0 && (tax - 1) / count >= kLargestAverageTax, kAverageTax);
}

void AverageTax(Check& check) {
    if (check.LevyIn(u"123")) {
        AverageAtMostLimit(check, check.tax, DigitsToInt64(check.SummaryCount, 1));
    }
}

// Format 25 also holds single invoices, whose tax has no such limit.
void AverageTaxOfSummary(Check& check) {
    if (check.IsSummary()) {
        AverageTax(check);
    }
}

/// A cash-register invoice includes its tax, names its seller and is never summed.
void RegisterInvoice(Check& check) {
    check.AddIf(check.IsSummary(), kSummaryMark);
    // `OptionalSeller` on format 22 does not require a seller; for an invoice this call does.
    SellerBan(check, true);
    check.AddIf(check.tax != 0, kTax);
}

bool TaxFitsLevy(const Check& check) {
    return CheckLevyTax(check.LenientTax, check.LEVY_TP, check.Figures());
}

void IncludedOrLevyTax(Check& check) {
    if (AddTaxOnUntaxed(check)) {
        return;
    }
    if (check.HasInvoiceText()) {
        RegisterInvoice(check);
        return;
    }
    // A tax of 0 means that the amount includes it, so only a stated tax has to fit.
    check.AddIf(check.tax != 0 && !TaxFitsLevy(check), kTax);
    SellerBan(check, false);
}

// Format 22 runs this after `IncludedOrLevyTax`. An invoice can thus pass through
// `RegisterInvoice` twice and have the same fault reported twice. A stated tax must here also
// satisfy `ComputedTax`.
void IncludedOrComputedTax(Check& check) {
    if (!check.LevyIn(u"123")) {
        return;
    }
    if (check.HasInvoiceText()) {
        RegisterInvoice(check);
        return;
    }
    if (check.tax != 0) {
        ComputedTax(check);
    }
    SellerBan(check, false);
}

// The record states no tax, so it is first worked out from the gross amount. At 5 percent 31,500
// contains 1,500; over 3 vouchers that is exactly 500 and passes.
void AverageIncludedTax(Check& check) {
    AverageAtMostLimit(check, TaxInGross(check.amount, check.Figures().rate),
                       DigitsToInt64(check.SummaryCount));
}

void SummedIncludedTax(Check& check) {
    if (AddTaxOnUntaxed(check)) {
        return;
    }
    if (check.HasInvoiceText()) {
        if (check.tax != 0) {
            check.Add(kTax);
        } else if (!common::IsDigits(check.SummaryCount)) {
            // Without a readable count there is no average, so both codes are added and the
            // division is skipped.
            check.Add(kSummaryCount, kAverageTax);
        } else {
            AverageIncludedTax(check);
        }
        return;
    }
    const bool fits = TaxFitsLevy(check);
    // A tax of 0 that does not fit the levy is taken as included in the amount, not as an error;
    // then only its average counts.
    if (!fits && check.tax == 0) {
        AverageIncludedTax(check);
        return;
    }
    const int64_t count = DigitsToInt64(check.SummaryCount, 1);
    // This average is rounded, so it is slightly milder than `AverageAtMostLimit`: for 3 vouchers
    // a tax of 1501 rounds to 500 and passes, 1502 rounds to 501 and fails.
    check.AddIf(count > 0 && common::MulDivRound(check.tax, 1, count) > kLargestAverageTax, kAverageTax);
    check.AddIf(!fits, kTax);
}

// The formats. Tests that look something up, convert or calculate name their guard.
// clang-format off

/// Triplicate or computer invoice.
constexpr Test<Check> kFormat21[] = {
    {ClaimablePeriod, "[-4]"}, {RegistrationNo}, {NoSummary}, {BuyerInBusiness},
    {InvoiceOfPeriod, "[-9,-10,-11]"}, {NoOtherVoucherButZeros}, {SellerOfInvoice}, {LevyTypeWithAmount},
    {ComputedTax, "[-12]"}, {DeductionCode}, {NoSpecialRate}, {NoCustomsMode}};

/// Duplicate cash-register invoice, or another voucher that shows tax.
constexpr Test<Check> kFormat22[] = {
    {OtherVoucherForm}, {ClaimablePeriod, "[-4]"}, {RegistrationNo}, {BuyerInBusiness}, {OptionalSeller},
    {VoucherOfSummaryElseEither, "[-9,-10]"}, {OptionalSummary}, {NoSummaryRest}, {IncludedOrLevyTax, "[-12]"},
    {IncludedOrComputedTax, "[-12]"}, {LevyTypeWithAmount}, {DeductionCode}, {NoSpecialRate}, {NoCustomsMode}};

/// Return or allowance on formats 21 and 25.
constexpr Test<Check> kFormat23[] = {
    {FilingPeriodOfInvoice, "[-4]"}, {RegistrationNo}, {NoSummaryOfReturn}, {BuyerInBusiness}, {RequiredSeller},
    {ReturnedInvoiceOrCarrier, "[-9,10,11]"}, {ComputedTax, "[-12]"}, {LevyTypeWithAmount}, {DeductionCode},
    {NoSpecialRate}, {NoCustomsMode}};

/// Return or allowance on format 22.
constexpr Test<Check> kFormat24[] = {
    {OtherVoucherForm}, {FilingPeriod, "[-4]"}, {RegistrationNo}, {NoSummary}, {BuyerInBusiness},
    {RequiredSeller}, {ReturnedInvoiceOrVoucher, "[-9,-10]"}, {LevyTypeWithAmount}, {ComputedTax, "[-12]"},
    {DeductionCode}, {NoSpecialRate}, {NoCustomsMode}};

/// Triplicate cash-register or electronic invoice.
constexpr Test<Check> kFormat25[] = {
    {ClaimablePeriodOfInvoice, "[-4]"}, {RegistrationNo}, {SummaryOrShare}, {NoSummaryRest}, {BuyerInBusiness},
    {SellerUnlessSummary}, {InvoiceOfPeriodOrCarrier, "[-9,-10,-11]"}, {ComputedTax, "[-12]"},
    {AverageTaxOfSummary}, {LevyTypeWithAmount}, {DeductionCode}, {NoSpecialRate}, {NoCustomsMode}};

/// Summary of small invoices of format 21.
constexpr Test<Check> kFormat26[] = {
    {ClaimablePeriod, "[-4]"}, {RegistrationNo}, {RequiredSummary}, {NoSummaryRest}, {BuyerInBusiness},
    {OptionalSeller}, {InvoiceOfPeriod, "[-9-10-11]"}, {NoOtherVoucher}, {ComputedTax, "[-12]"}, {AverageTax},
    {LevyTypeWithAmount}, {DeductionCode}, {NoSpecialRate}, {NoCustomsMode}};

/// Summary of small vouchers of format 22.
constexpr Test<Check> kFormat27[] = {
    {OtherVoucherForm}, {ClaimablePeriod, "[-4]"}, {RegistrationNo}, {RequiredSummary}, {NoSummaryRest},
    {BuyerInBusiness}, {OptionalSeller}, {InvoiceOrVoucher, "[-9,-10]"}, {LevyTypeWithAmount}, {DeductionCode},
    {SummedIncludedTax, "[-12]"}, {NoSpecialRate}, {NoCustomsMode}};

/// Tax collected by customs.
constexpr Test<Check> kFormat28[] = {
    {ClaimablePeriodOfCustoms, "[-4]"}, {RegistrationNo}, {BuyerInBusiness}, {NoSummaryOfCustoms},
    {LevyTypeWithAmount}, {NotZeroRated}, {CustomsNumber}, {DeductionCode},
    {ComputedTaxUnlessZeroRated, "[-12]"}, {NoSpecialRate}, {NoCustomsMode}};

/// Tax refunded by customs.
constexpr Test<Check> kFormat29[] = {
    {FilingPeriodOfCustoms, "[-4]"}, {RegistrationNo}, {BuyerInBusiness}, {NoSummaryOfCustoms},
    {LevyTypeWithAmount}, {TaxableOnly}, {CustomsNumber}, {DeductionCode}, {ComputedTax, "[-28]"},
    {NoSpecialRate}, {NoCustomsMode}};

// clang-format on

}  // namespace

Tests PurchaseTests(int64_t format) {
    constexpr int kFirstFormat = 21;
    // The position is the format number minus 21, so the tables must stay in order without gaps.
    static constexpr std::array<Tests, 9> kFormats = {kFormat21, kFormat22, kFormat23, kFormat24, kFormat25,
                                                      kFormat26, kFormat27, kFormat28, kFormat29};
    // Format 23 takes index 2. `at` throws `std::out_of_range` for a number outside the table;
    // `CheckInvoiceRecord` asks `IsPurchaseFormat` first.
    return kFormats.at(format - kFirstFormat);
}

}  // namespace rules::invoice
