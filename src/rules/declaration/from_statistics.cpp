/*
 * Builds a whole declaration from summed vouchers. Each fill routine asks the statistics for sums
 * by format, tax type and use, and writes them into the boxes of one `Columns`, which starts out
 * empty. The totals are then added up from those boxes, the gross purchases from the totals, and
 * `RecalcSettlement` comes last. That order is needed, because each stage reads boxes that the one
 * before has set.
 */
#include "rules/declaration/from_statistics.h"

#include "rules/declaration/settlement.h"

namespace rules {
namespace {

using database::Statistics;
using database::StatSums;

// LEVY_TP
constexpr auto kTaxable = "1";
constexpr auto kZeroRated = "2";
constexpr auto kExempt = "3";

/// A row of the form, by the number of its first box, and the voucher formats that go into it.
struct FormRow {
    // Holds the taxable amount; the next box holds the tax. In the sales rows the box three
    // further on holds the exempt amount, so row 5 fills boxes 5, 6 and 8.
    int firstBox;
    QStringList formats;
};

/// What a purchase was for, with its CREDIT_DED_CD when the tax is creditable and when it is not.
struct PurchaseUse {
    // Added to a row's first box: in the row of box 28, expenses go to boxes 28 and 29, fixed
    // assets to 30 and 31.
    int boxOffset;
    int grossBox;
    const char* creditable;
    const char* notCreditable;
};

constexpr PurchaseUse kExpenses{0, 48, "1", "3"};
constexpr PurchaseUse kFixedAssets{2, 49, "2", "4"};

int64_t Amounts(const StatSums& sums) {
    return sums.SAMT + sums.ZAMT + sums.XAMT;
}

int64_t AmountsWithTax(const StatSums& sums) {
    return Amounts(sums) + sums.TAX;
}

// Adds instead of assigning, since several voucher groups may share a pair of boxes, as the
// auction purchases do with box 36. The boxes must start at 0.
void AddAmountAndTax(Columns& columns, int amountBox, const StatSums& sums) {
    columns[amountBox] += sums.SAMT;
    columns[amountBox + 1] += sums.TAX;
}

void FillSales(Columns& columns, const Statistics& statistics) {
    const FormRow rows[] = {{1, {"31"}}, {5, {"35"}}, {9, {"32"}}, {13, {"36"}}, {17, {"33", "34"}}};
    for (const FormRow& row : rows) {
        const StatSums sums = statistics.Sum({row.formats});
        AddAmountAndTax(columns, row.firstBox, sums);
        columns[row.firstBox + 3] = sums.XAMT;
    }
    const QStringList sales = {"31", "35", "32", "36"};
    // Zero-rated sales are split by customs mode and not by voucher format, so they stand outside
    // the row loop. Their returns go undivided into box 19.
    columns[7] = statistics.Sum({.formats = sales, .PCTS_MODE = kNotThroughCustoms}).ZAMT;
    columns[15] = statistics.Sum({.formats = sales, .PCTS_MODE = kThroughCustoms}).ZAMT;
    columns[19] = statistics.Sum({{"33", "34"}}).ZAMT;
    columns[3] = statistics.Sum({{"37"}}).ZAMT;
    columns[11] = statistics.Sum({{"38"}}).ZAMT;
}

void FillSpecialRateSales(Columns& columns, const Statistics& statistics) {
    // Pairs the rate code, not the percentage, with the amount box; the tax goes one box further,
    // so code 1 fills boxes 52 and 53.
    constexpr std::pair<int, int> kBoxOfRate[] = {{kHostessVenueRate, 52}, {kNightclubRate, 54},
                                                  {kCoreFinanceRate, 56},  {kFivePercentRate, 58},
                                                  {kReinsuranceRate, 60},  {kBankingRate, 84}};
    for (const auto& [code, box] : kBoxOfRate) {
        AddAmountAndTax(columns, box,
                        statistics.Sum({.formats = {"37"}, .SP_TAX_RATE = QString::number(code)}));
    }
    columns[62] = statistics.Sum({.formats = {"37"}, .SP_TAX_RATE = ""}).XAMT;
    const StatSums returns = statistics.Sum({{"38"}});
    columns[63] = Amounts(returns);
    columns[64] = returns.TAX;
}

// Takes only taxable vouchers whose tax is creditable for this use. Returns have a row of their
// own, 40, which stays positive here and is subtracted in the totals.
void FillCreditablePurchases(Columns& columns, const Statistics& statistics, const PurchaseUse& use) {
    const FormRow rows[] = {
        {28, {"21", "26"}}, {32, {"25"}}, {36, {"22", "27"}}, {40, {"23", "24", "29"}}, {78, {"28"}}};
    for (const FormRow& row : rows) {
        AddAmountAndTax(columns, row.firstBox + use.boxOffset,
                        statistics.Sum({row.formats, kTaxable, use.creditable}));
    }
    // Goods bought at court auctions count among the other vouchers.
    AddAmountAndTax(columns, 36 + use.boxOffset,
                    statistics.Sum({.formats = {"AU"}, .CREDIT_DED_CD = use.creditable}));
}

/// The purchases of one use that earn no credit, less their returns.
int64_t UncreditedPurchases(const Statistics& statistics, const PurchaseUse& use) {
    // Tax that earns no credit is part of the cost: 1,000 with 50 of tax counts as 1,050.
    // Zero-rated and exempt purchases are taken under both codes, because the creditable rows hold
    // taxable ones only.
    const auto domestic = [&](const QStringList& formats) {
        int64_t total = AmountsWithTax(statistics.Sum({formats, kTaxable, use.notCreditable}));
        for (const char* levy : {kZeroRated, kExempt}) {
            total += Amounts(statistics.Sum({formats, levy, use.creditable}));
            total += Amounts(statistics.Sum({formats, levy, use.notCreditable}));
        }
        return total;
    };
    const auto imported = [&](const QString& format) {
        return AmountsWithTax(statistics.Sum({.formats = {format}, .CREDIT_DED_CD = use.notCreditable}));
    };
    return domestic({"21", "22", "25", "26", "27"}) - domestic({"23", "24"}) + imported("28") -
           imported("29");
}

/// Every purchase less every return, with the tax that cannot be credited.
int64_t AllPurchases(const Statistics& statistics) {
    // Adds the tax only for the two codes without credit. A purchase of 1,000 with 50 of tax
    // counts as 1,000 if creditable, otherwise as 1,050.
    const auto cost = [&](const QStringList& formats) {
        return Amounts(statistics.Sum({formats})) +
               statistics.Sum({formats, kTaxable, kExpenses.notCreditable}).TAX +
               statistics.Sum({formats, kTaxable, kFixedAssets.notCreditable}).TAX;
    };
    return cost({"21", "22", "25", "26", "27", "28"}) - cost({"23", "24", "29"});
}

}  // namespace

Columns BuildDeclarationFromStat(FormKind kind, const Statistics& statistics, const TaxRates& rates) {
    Columns columns;
    FillSales(columns, statistics);
    FillSpecialRateSales(columns, statistics);
    FillCreditablePurchases(columns, statistics, kExpenses);
    FillCreditablePurchases(columns, statistics, kFixedAssets);

    for (const int total : {21, 22, 23, 24, 44, 45, 46, 47, 65, 66}) {
        columns[total] = columns.Sum(TermsOfTotal(total));
    }
    // The terms of box 23 leave out the zero-rated sales of formats 37 and 38, so they are added
    // here, before box 25 sums box 23. With 250 from the terms, 30 in box 3 and 10 in box 11, box
    // 23 becomes 270.
    columns[23] += columns.Sum({3, -11});
    columns[25] = columns.Sum({21, 23, 24, 65});

    for (const PurchaseUse& use : {kExpenses, kFixedAssets}) {
        // Box 48 starts from box 44 and box 49 from box 46, so the totals must be ready. Returns
        // can make the added part negative.
        columns[use.grossBox] = columns[44 + use.boxOffset] + UncreditedPurchases(statistics, use);
    }
    columns[kAllPurchasesColumn] = AllPurchases(statistics);
    columns[73] = statistics.Sum({{"28"}, kExempt}).XAMT;
    columns[109] = statistics.Sum({{"98"}, kTaxable}).REAMT;

    // Must follow box 109, which enters the credits in box 110.
    RecalcSettlement(kind, columns, rates);
    return columns;
}

}  // namespace rules
