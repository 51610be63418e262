#pragma once

#include <optional>
#include <thread>

#include "audit/invoices/speed/invoice_file.h"
#include "audit/statistics_rows.h"

namespace audit {

/// The sums of a whole file, worked out apart from it: they hold nothing of it, so that they can be worked
/// out beforehand and handed over with the file. The tax split off returns is left for `StatisticsSums`,
/// as it needs the databases.
class SummedStatistics {
public:
    /// On the calling thread and threads of its own. What a record threw is kept, that of the first line
    /// in the file.
    static SummedStatistics Of(const InvoiceFile& file);

    SummedStatistics(SummedStatistics&&) noexcept;
    SummedStatistics& operator=(SummedStatistics&&) noexcept;
    ~SummedStatistics();

    bool Failed() const;

private:
    friend class StatisticsSums;
    struct Sums;
    explicit SummedStatistics(std::unique_ptr<Sums> sums);

    std::unique_ptr<Sums> sums_;
};

/// The sums of a file without blocking findings, for one row for each business, format, levy type,
/// deduction code, special rate, customs mode and way of recording the tax. They are worked out in threads
/// of their own from the start, so that the caller may wait for something else meanwhile, such as the
/// disk. The file must stay as it is while they are.
class StatisticsSums {
public:
    /// Those that `summed` holds, when it holds any: they are not worked out again.
    explicit StatisticsSums(const InvoiceFile& file, std::optional<SummedStatistics> summed = std::nullopt);
    /// Waits for the threads.
    ~StatisticsSums();
    StatisticsSums(const StatisticsSums&) = delete;
    StatisticsSums& operator=(const StatisticsSums&) = delete;

    /// Waits for the sums and makes them rows; included tax is split off. What a record threw is thrown
    /// here, that of the first line in the file.
    std::vector<StatisticsRow> TakeRows();

private:
    const InvoiceFile& file_;
    std::optional<SummedStatistics> summed_;
    std::jthread summing_;  ///< Last, so that it ends before the rest goes.
};

/// Stores the rows of `sums`, all or none, and then marks the business and its file as audited. False,
/// after a message, when they cannot be stored or the file is empty.
bool ProduceStatistics(const BusinessAudit& audit, const InvoiceFile& file, StatisticsSums& sums);

}  // namespace audit
