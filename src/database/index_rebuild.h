#pragma once

#include <functional>

#include "platform/sql.h"

// A load of many rows is quicker when the table's secondary indexes are built once at its end than when each
// row is added to each of them. Switching an index off or on is a change of the schema, committed in a
// transaction of its own before and after the load's: the load stays all or nothing, and only its speed
// depends on the indexes.
namespace database {

/// For a load into `table` outside any transaction. When the load has at least as many rows as the table
/// holds already, so that building the indexes costs less than keeping them, and no other program has the
/// database open, its secondary indexes are switched off now and built again when this ends, whatever
/// happened in between. Otherwise nothing changes and the load keeps the indexes as it goes. Unique indexes
/// stay on, so a duplicate key is refused as ever. `keepAlive` runs after each index is built.
class IndexRebuild {
public:
    IndexRebuild(platform::SqlConnection& db, const QString& table, int64_t loadRows,
                 std::function<void()> keepAlive = {});
    IndexRebuild(const IndexRebuild&) = delete;
    IndexRebuild& operator=(const IndexRebuild&) = delete;
    ~IndexRebuild();

private:
    platform::SqlConnection& db_;
    std::function<void()> keepAlive_;
    QStringList paused_;
};

/// Switches on the `inactive` indexes: a program that was killed in the middle of a load leaves the indexes
/// that it had switched off. While another program has the database open, they stay off until the next time.
/// True when none is off any more.
bool ActivateIndexes(platform::SqlConnection& db, const QStringList& inactive);

/// Another program has the database open just now.
bool OthersAttached(platform::SqlConnection& db);

/// Has the engine measure the selectivity of the `indexes`, by which it chooses among a table's indexes: one
/// that it never measured may be walked through every business's rows for the few rows of one. While another
/// program has the database open, they stay as they are until the next time.
void MeasureIndexes(platform::SqlConnection& db, const QStringList& indexes);

}  // namespace database
