#pragma once

#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace audit {

/// The sums of some rows of the statistics.
struct StatFigures {
    int64_t count = 0;
    int64_t amount = 0;
    int64_t tax = 0;
    /// Zero-rate sales through customs.
    int64_t zeroRateCustoms = 0;
    /// All other zero-rate amounts.
    int64_t zeroRate = 0;
    int64_t exempt = 0;

    /// Adds the count, and adds (`sign` 1) or subtracts (-1) the amounts: a return is a voucher too.
    void Add(const StatFigures& other, int sign = 1);
    bool operator==(const StatFigures&) const = default;
};

struct StatLine {
    /// "-" for returns, "@" for used vehicles, "#" for auctions, else a blank.
    QString mark;
    QString format;
    StatFigures figures;
    /// The tax is far from 5 % of the amount.
    bool taxDiffers = false;
};

struct StatGroup {
    std::vector<StatLine> lines;
    StatFigures total;
};

/// What the statistics report shows of one business.
struct StatisticsTable {
    StatGroup purchases;
    StatGroup sales;
    /// Zero-rate sales returns. They cannot be told apart by customs, so the totals leave them out.
    int64_t zeroRateReturns = 0;
    /// Purchases less returns with deduction code 3, 4 and none, then their total.
    std::array<StatFigures, 4> nonDeductible;
    int64_t usedInvoices = 0;
    int64_t blankInvoices = 0;
    int64_t voidedInvoices = 0;
};

/// The businesses for which the invoice audit has left statistics.
QStringList BansWithStatistics();

StatisticsTable LoadStatisticsTable(const QString& ban);

}  // namespace audit
