/*
 * Splits a long BAN list into queries of at most 400 BANs and joins their rows; 900 BANs take
 * three queries, and an empty list takes none.
 */
#include "database/ban_batches.h"

namespace database {

SqlRows QueryForBans(SqlConnection& db, const QString& sql, QStringList bans,
                     const platform::SqlParams& laterParams) {
    constexpr qsizetype kBatchSize = 400;
    static_assert(kBatchSize <= platform::kSqlMaxListSize);

    // Sorting the whole list first keeps rows in BAN order across batches when the query orders by
    // BAN.
    bans.sort();
    bans.removeDuplicates();
    SqlRows rows;
    for (qsizetype start = 0; start < bans.size(); start += kBatchSize) {
        const QStringList batch = bans.mid(start, kBatchSize);
        platform::SqlParams params(batch.begin(), batch.end());
        params.insert(params.end(), laterParams.begin(), laterParams.end());
        db.ForEach(sql.arg(platform::SqlPlaceholders(batch.size())), params,
                   [&rows](const SqlRow& row) { rows.push_back(row); });
    }
    return rows;
}

}  // namespace database
