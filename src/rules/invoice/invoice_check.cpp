/*
 * Holds the tests that the purchase and sales rules are built from. Each reads the record in Check
 * and adds its codes to the findings of that same object, so codes stand in the order in which the
 * tests run.
 */
#include "rules/invoice/invoice_check.h"

#include "common/period.h"

namespace rules::invoice {

namespace {

void TrackAndNumber(Check& check, bool trackFound) {
    // Adds at most one of the two codes: the number is looked at only once the track is good.
    if (!trackFound) {
        check.Add(kTrack);
    } else if (!IsEightDigits(check.InvoiceNo)) {
        check.Add(kInvoiceNo);
    }
}

}  // namespace

void AddPeriodFault(Check& check) {
    // Format 22 with a voucher number adds -4 alone; format 21 adds -4 and -9.
    const bool isOtherVoucher =
        !IsBlank(check.OtherDocNo) &&
        common::IsInStrArray(check.FORMAT_CD, {u"22", u"24", u"27", u"34", u"36", u"37", u"38"});
    check.Add(kPeriod);
    check.AddIf(!isOtherVoucher, kTrack);
}

void InvoiceOfPeriod(Check& check) {
    TrackAndNumber(check, check.IsTrackValid());
}

void InvoiceOfFormats(Check& check, QStringView formats) {
    // Letters are tested first, so the lookup runs only for a track that passes.
    TrackAndNumber(check, common::IsUpperLetters(check.InvoiceTrack) &&
                              check.context.tracks->IsInvoiceTrackKnown(check.InvoiceTrack, formats));
}

void FilingPeriod(Check& check) {
    if (!check.context.IsInFilingPeriod(check.DATA_YYMM_X5)) {
        AddPeriodFault(check);
    }
}

void NoOtherVoucher(Check& check) {
    check.AddIf(!IsBlank(check.OtherDocNo), kOtherVoucher);
}

void NoOtherVoucherButZeros(Check& check) {
    check.AddIf(check.HasVoucher(), kOtherVoucher);
}

void LevyTypeWithAmount(Check& check) {
    check.AddIf(!check.LevyIn(u"123"), kLevyType, kTaxOfLevyType);
}

void NoSpecialRate(Check& check) {
    check.AddIf(!IsBlank(check.SP_TAX_RATE), kSpecialRate);
}

void NoCustomsMode(Check& check) {
    check.AddIf(!IsBlank(check.PCTS_MODE), kCustomsMode);
}

void ComputedTax(Check& check) {
    // Other levy types are passed over here; for 2 and 3 Figures sets the rate to 0.
    if (check.LevyIn(u"123")) {
        const int code = CheckTaxByFormat(check.FORMAT_CD, check.LEVY_TP, check.LenientTax, check.Figures());
        check.AddIf(code != 0, code);
    }
}

bool AddTaxOnUntaxed(Check& check) {
    // Levy type 2 with a tax of 5 adds -13 and -29.
    const bool faulty = check.LevyIn(u"23") && check.tax != 0;
    check.AddIf(faulty, kLevyType, kTaxNotAllowed);
    return faulty;
}

}  // namespace rules::invoice
