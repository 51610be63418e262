#pragma once

#include <map>
#include <optional>
#include <set>

#include "database/schema/definition.h"

// The counts that the database keeps of the rows of its long tables, so that a screen knows how many rows a
// business has without visiting them. Triggers keep them in the transaction that writes the rows, so they
// are as right as the rows after a failed save, a delete or a rollback.
namespace database {

inline constexpr char kRowCountTable[] = "QAVDB1_ROW_COUNT";

/// What is kept for the rows of one business in one part of a table.
struct KeptCount {
    int64_t rows = 0;
    int64_t sum = 0;

    KeptCount& operator+=(const KeptCount& other) {
        rows += other.rows;
        sum += other.sum;
        return *this;
    }
};

/// By part: the first character of the table's `countedBy` column, or "" for the whole business.
std::map<QString, KeptCount> KeptCounts(platform::SqlConnection& db, const QString& table,
                                        const QString& ban);
/// The rows of the parts that start with `prefix`: all of them, when it is empty.
int64_t KeptCountOf(platform::SqlConnection& db, const QString& table, const QString& ban,
                    const QString& prefix = {});

/// Null for a table whose rows are not counted.
const Table* CountedTable(const QString& name);

/// The table of counts, and the trigger of each counted table. A trigger that is added or changed has the
/// counts of its table taken from the rows, in the same transaction.
Table RowCountTable();
void KeepRowCounts(platform::SqlConnection& db, const Table& table);
/// The body of the table's counting trigger, as the engine keeps it, so that a changed one is noticed.
QString CountingTriggerBody(const Table& table);

/// The counts of the rows that a load writes to a table, taken from their values as they are made. A
/// business with a value that the database would compare or convert otherwise than it is taken here is left
/// to be counted from its rows.
class RowTally {
public:
    explicit RowTally(const QString& table) : table_(CountedTable(table)) {}

    void Add(const platform::SqlRow& row);

private:
    friend class BulkWrite;
    /// The row's part, or nothing when only the database can tell it.
    std::optional<QString> PartOf(const platform::SqlRow& row) const;
    std::optional<int64_t> SummandOf(const platform::SqlRow& row) const;

    const Table* table_;
    std::map<QString, std::map<QString, KeptCount>> counts_;  ///< By business and part.
    std::set<QString> uncounted_;
};

/// For a load of many rows in the caller's transaction: the rows that it writes to `table` are not counted
/// one by one; `Finish` then counts the businesses that were named, from the tallies where it can and
/// otherwise from their rows.
class BulkWrite {
public:
    BulkWrite(platform::SqlConnection& db, const QString& table);
    BulkWrite(const BulkWrite&) = delete;
    BulkWrite& operator=(const BulkWrite&) = delete;
    /// Counting one by one resumes, also when the load failed and its transaction is undone.
    ~BulkWrite();

    /// A business whose rows were written or deleted otherwise: it is counted from its rows.
    void Touch(const QString& ban) { touched_.insert(ban); }
    /// Every row of the business was deleted, before any row of a tally was written.
    void Empty(const QString& ban);
    /// The rows that were written, as they were made.
    void Add(RowTally tally);
    /// Before the commit.
    void Finish();

private:
    void SetCounting(bool counting);
    /// The business's counts before the load, and those of the rows it wrote.
    std::map<QString, KeptCount> CountsOf(const QString& ban);
    void Keep(const QString& ban, const std::map<QString, KeptCount>& counts);

    platform::SqlConnection& db_;
    const Table* table_;
    std::set<QString> touched_;
    std::set<QString> emptied_;
    std::map<QString, std::map<QString, KeptCount>> added_;
    bool finished_ = false;
};

}  // namespace database
