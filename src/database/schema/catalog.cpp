/*
 * Loads the tables' columns, primary keys and indexes into maps and sets when constructed, and
 * reloads a single table when told that it has changed. Lookups answer from memory, so they are
 * only as fresh as the last read.
 */
#include "database/schema/catalog.h"

namespace database {

Catalog::Catalog(platform::SqlConnection& db)
    : db_(db), columns_(db.ColumnsOfAllTables()), keys_(db.KeysOfAllTables()) {
    // The condition is true for every row, so the indexes of all tables are read.
    ReadIndexes("1 = 1", {});
}

Catalog::Catalog(platform::SqlConnection& db, IndexesOnly) : db_(db) {
    ReadIndexes("1 = 1", {});
}

std::vector<platform::SqlColumn> Catalog::Columns(const QString& table) const {
    const auto found = columns_.find(table);
    return found == columns_.end() ? std::vector<platform::SqlColumn>() : found->second;
}

platform::SqlKey Catalog::PrimaryKey(const QString& table) const {
    const auto found = keys_.find(table);
    return found == keys_.end() ? platform::SqlKey() : found->second;
}

void Catalog::ReadIndexes(const QString& condition, const platform::SqlParams& params) {
    db_.ForEach(
        "SELECT RDB$INDEX_NAME NAME, RDB$RELATION_NAME TABLE_NAME,"
        " IIF(RDB$INDEX_INACTIVE = 1, 1, 0) INACTIVE, IIF(COALESCE(RDB$STATISTICS, 0) = 0, 1, 0) UNMEASURED"
        " FROM RDB$INDICES WHERE " +
            condition,
        params, [this](const platform::SqlRow& index) {
            const QString name = index.Text("NAME");
            indexes_.insert(name);
            // An index that is off goes only into this set, even when it has no measure, so
            // UnmeasuredIndexes lists active ones alone.
            if (index.Int("INACTIVE") == 1) {
                inactive_.insert(name);
            } else if (index.Int("UNMEASURED") == 1) {
                unmeasured_[index.Text("TABLE_NAME")].append(name);
            }
        });
}

void Catalog::Reread(const QString& table) {
    // A change of the table may have dropped an index, or made one on its rows.
    unmeasured_.remove(table);
    // ReadIndexes appends to the unmeasured list, so without the removal above a name would stand
    // there twice.
    ReadIndexes("RDB$RELATION_NAME = ?", {table});
    columns_.erase(table);
    keys_.erase(table);
    // The old entry had to be erased first, because emplace leaves an existing one as it is. A
    // table without columns gets no entry, which makes HasTable false.
    if (std::vector<platform::SqlColumn> columns = db_.Columns(table); !columns.empty()) {
        columns_.emplace(table, std::move(columns));
    }
    if (platform::SqlKey key = db_.KeyOf(table); !key.columns.isEmpty()) {
        keys_.emplace(table, std::move(key));
    }
}

}  // namespace database
