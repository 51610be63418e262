/*
 * Fills the gaps in an update's code database from the installed one. CarryOverUserLists opens
 * both files and copies list by list within one transaction on the new file; the installed file is
 * only queried, and each invoice month counts as a list of its own.
 */
#include "launch/update/code_database.h"

#include <algorithm>

#include "platform/sql.h"

namespace launch {
namespace {

using platform::SqlConnection;
using platform::SqlRow;

/// Copies the table, or the rows that the one column of `key` selects, unless the target has such rows.
void CopyMissingList(SqlConnection& source, SqlConnection& target, const QString& table,
                     const SqlRow& key = {}) {
    const QString query =
        "SELECT * FROM " + table + (key.IsEmpty() ? "" : " WHERE " + key.Names()[0] + " = ?");
    // One matching row in the target is enough to leave the whole list alone, so rows of two
    // releases are not mixed within a list.
    if (target.Exists(query, key.Values())) {
        return;
    }
    const std::vector<platform::SqlColumn> targetColumns = target.Columns(table);
    source.ForEach(query, key.Values(), [&](const SqlRow& row) {
        // The new release may have dropped a column.
        QStringList shared = row.Names();
        shared.removeIf([&](const QString& name) {
            return std::ranges::find(targetColumns, name, &platform::SqlColumn::name) == targetColumns.end();
        });
        target.Insert(table, row.Select(shared));
    });
}

}  // namespace

void CarryOverUserLists(const QString& installedFile, const QString& newFile) {
    SqlConnection installed(installedFile);
    SqlConnection updated(newFile);
    platform::SqlTransaction transaction(updated);
    CopyMissingList(installed, updated, "QAVDB1_CODE", {{"KIND", "OR"}});
    CopyMissingList(installed, updated, "QAVDB1_HEAD_BANK");
    CopyMissingList(installed, updated, "QAVDB1_HBRANCH_BANK");
    // Each row holds the single column INVO_YYMM and so serves as the key: a month that the update
    // lacks is copied even when it brings others.
    for (const SqlRow& month : installed.Query("SELECT DISTINCT INVO_YYMM FROM QAVDB1_INVOWORD")) {
        CopyMissingList(installed, updated, "QAVDB1_INVOWORD", month);
    }
    transaction.Commit();
}

}  // namespace launch
