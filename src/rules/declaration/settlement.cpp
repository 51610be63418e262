/*
 * Computes the boxes that follow from the sales and purchase totals. `RecalcSettlement` runs the
 * full chain, from the share without credit to the refund, while `RecalcTaxFields`,
 * `RecalcBalance` and `RecalcRefund` redo ever shorter ends of it. They work in place on the
 * caller's `Columns` and read boxes set by earlier steps, so a change to a box calls for the
 * routine that covers all that depends on it.
 */
#include "rules/declaration/settlement.h"

#include <algorithm>
#include <map>

#include "common/amounts.h"
#include "rules/declaration/tolerance.h"

namespace rules {
namespace {

constexpr int64_t kWhole = 100;

int64_t NotNegative(int64_t amount) {
    return std::max<int64_t>(amount, 0);
}

}  // namespace

int64_t NoCreditRate(const Columns& columns) {
    const int64_t exempt = columns.Sum({24, 65, -26});
    const int64_t all = columns.Sum({25, -26});
    // With negative taxable and zero-rated sales the quotient has no meaning, so the share is all
    // or nothing.
    if (columns.Sum({21, 23}) < 0) {
        return exempt > 0 ? kWhole : 0;
    }
    // With 300 in box 24, 100 in box 26 and 1,000 in box 25, the share is 200 of 900, cut to 22.
    // The clamp catches negative exempt sales.
    return all <= 0 ? 0 : std::clamp<int64_t>(common::MulDivTrunc(exempt, kWhole, all), 0, kWhole);
}

int64_t ProportionalCredit(const Columns& columns) {
    // Box 50 must be current: at 22, tax of 1,000 gives a credit of 780.
    return PercentOf(columns.Sum({45, 47}), kWhole - columns[50]);
}

int64_t RefundLimit(FormKind kind, const Columns& columns, const TaxRates& rates) {
    const auto limitAt = [&columns](int rate) {
        // Each part is floored at 0 by itself, so a negative box 23 cannot eat into box 47. At
        // rate 5, 2,000 and 30 give 130.
        return PercentOf(NotNegative(columns[23]), rate) + NotNegative(columns[47]);
    };
    if (kind != FormKind::Form404 && columns[111] <= 0) {
        return limitAt(rates[kGeneralRate]);
    }
    return columns[112] > 0 ? limitAt(rates[kFivePercentRate]) : 0;
}

int OutputTaxBox(FormKind kind) {
    return kind == FormKind::Form401 ? 101 : 106;
}

// At most one of the two boxes is nonzero: output tax of 500 against 800 in box 110 gives 0 and
// 300.
void RecalcBalance(FormKind kind, Columns& columns) {
    const int64_t balance = columns[OutputTaxBox(kind)] - columns[110];
    columns[111] = NotNegative(balance);
    columns[112] = NotNegative(-balance);
}

// Splits box 112 without loss: 300 with a limit of 130 gives a refund of 130 and leaves 170.
void RecalcRefund(Columns& columns) {
    columns[114] = std::min(columns[112], columns[113]);
    columns[115] = columns[112] - columns[114];
}

// The order is binding: the balance needs boxes 106 and 110, the limit needs the balance, and the
// refund needs the limit.
void RecalcTaxFields(FormKind kind, Columns& columns, const TaxRates& rates) {
    columns[106] = kind == FormKind::Form401 ? 0 : columns.Sum({101, 103, 104, 105});
    columns[110] = columns.Sum({107, 108, 109});
    RecalcBalance(kind, columns);
    columns[113] = RefundLimit(kind, columns, rates);
    RecalcRefund(columns);
}

void RecalcSettlement(FormKind kind, Columns& columns, const TaxRates& rates) {
    columns[50] = NoCreditRate(columns);
    columns[51] = ProportionalCredit(columns);
    columns[101] = columns[22];
    columns[103] = columns[76];
    columns[104] = columns[66];
    // Takes the fresh box 51, which in turn rests on the box 50 set above.
    columns[107] = columns[51];
    RecalcTaxFields(kind, columns, rates);
}

// A negative term is a box to subtract. Throws `std::out_of_range` for a number without an entry;
// the reference stays valid, as the table is static.
const std::vector<int>& TermsOfTotal(int number) {
    static const std::map<int, std::vector<int>> totals = {
        {21, {1, 5, 9, 13, -17}},
        {22, {2, 6, 10, 14, -18}},
        {23, {7, 15, -19}},
        {24, {4, 8, 12, 16, -20}},
        {44, {28, 32, 36, 78, -40}},
        {45, {29, 33, 37, 79, -41}},
        {46, {30, 34, 38, 80, -42}},
        {47, {31, 35, 39, 81, -43}},
        {65, {52, 54, 84, 56, 58, 60, 62, -63}},
        {66, {53, 55, 85, 57, 59, 61, -64}},
    };
    return totals.at(number);
}

}  // namespace rules
