#pragma once

#include "database/data_module.h"

namespace database {

/// Runs a query for any number of BANs, which the engine takes only in batches. "%1" in `sql` stands for the
/// list, as in "... WHERE BAN IN (%1) AND X = ?"; `laterParams` are the values that follow it. A BAN that is
/// given twice counts once. Sums come back as one row for each batch.
SqlRows QueryForBans(SqlConnection& db, const QString& sql, QStringList bans,
                     const platform::SqlParams& laterParams = {});

}  // namespace database
