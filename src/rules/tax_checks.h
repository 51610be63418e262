#pragma once

#include <QString>
#include <cstdint>

// The tax arithmetic and the small tests that several rules share. Rates are whole percent.
namespace rules {

/// The rate of ordinary sales, which the forms, the audit and the rules assume without asking the code table.
inline constexpr int kStandardRate = 5;

/// Up to this amount the tax may have been rounded away.
inline constexpr int64_t kLargestUntaxedAmount = 10;

/// The value of a text of digits; `fallback` for any other text, one with a blank included.
int64_t DigitsToInt64(QStringView text, int64_t fallback = 0);

/// A valid BAN other than "00000000" or, unless `required`, zeros or blanks.
bool CheckBanField(QStringView text, bool required);

/// The tax on a net amount, rounded.
int64_t TaxOnNet(int64_t net, int rate);
/// The tax contained in an amount that includes it, rounded.
int64_t TaxInGross(int64_t gross, int rate);
/// An amount that includes tax, without it, rounded.
int64_t NetOfGross(int64_t gross, int rate);

/// The figures of a voucher whose tax is to be tested.
struct TaxedAmount {
    int rate = 0;
    int64_t tax = 0;
    int64_t amount = 0;
};

/// 0 when the tax fits the amount within the tolerance of the voucher format, else an `invoice_code`.
int CheckTaxByFormat(QStringView format, QStringView levyType, bool lenient, const TaxedAmount& figures);

/// The tax is exactly the rounded tax on the amount.
bool TaxMatchesAmount(const TaxedAmount& figures);

/// `TaxMatchesAmount`; when `lenient`, any tax up to that on a taxable voucher and none on any other.
bool CheckLevyTax(bool lenient, QStringView levyType, const TaxedAmount& figures);

}  // namespace rules
