#pragma once

#include <thread>

#include "audit/invoices/invoice_file.h"
#include "audit/statistics_rows.h"

namespace audit {

/// The sums of a file without blocking findings, for one row for each business, format, levy type,
/// deduction code, special rate, customs mode and way of recording the tax. They are worked out in threads
/// of their own from the start, so that the caller may wait for something else meanwhile, such as the
/// disk. The file must stay as it is while they are.
class StatisticsSums {
public:
    explicit StatisticsSums(const InvoiceFile& file);
    /// Waits for the threads.
    ~StatisticsSums();
    StatisticsSums(const StatisticsSums&) = delete;
    StatisticsSums& operator=(const StatisticsSums&) = delete;

    /// Waits for the sums and makes them rows; included tax is split off. What a record threw is thrown
    /// here, that of the first line in the file.
    std::vector<StatisticsRow> TakeRows();

private:
    struct Summed;

    void Sum();

    const InvoiceFile& file_;
    std::unique_ptr<Summed> summed_;
    std::jthread summing_;  ///< Last, so that it ends before the rest goes.
};

/// Stores the rows of `sums`, all or none, and then marks the business and its file as audited. False,
/// after a message, when they cannot be stored or the file is empty.
bool ProduceStatistics(const BusinessAudit& audit, const InvoiceFile& file, StatisticsSums& sums);

}  // namespace audit
