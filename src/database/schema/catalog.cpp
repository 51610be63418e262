#include "database/schema/catalog.h"

namespace database {

Catalog::Catalog(platform::SqlConnection& db, const QStringList& tables, const QStringList& indexes)
    : db_(db) {
    Read(tables);
    if (!indexes.isEmpty()) {
        const QStringList present =
            db.Texts("SELECT RDB$INDEX_NAME FROM RDB$INDICES WHERE RDB$INDEX_NAME IN (" +
                         platform::SqlPlaceholders(indexes.size()) + ")",
                     {indexes.begin(), indexes.end()});
        indexes_ = {present.begin(), present.end()};
    }
}

std::vector<platform::SqlColumn> Catalog::Columns(const QString& table) const {
    const auto found = columns_.find(table);
    return found == columns_.end() ? std::vector<platform::SqlColumn>() : found->second;
}

platform::SqlKey Catalog::PrimaryKey(const QString& table) const {
    const auto found = keys_.find(table);
    return found == keys_.end() ? platform::SqlKey() : found->second;
}

void Catalog::Reread(const QString& table) {
    columns_.erase(table);
    keys_.erase(table);
    Read({table});
}

void Catalog::Read(const QStringList& tables) {
    columns_.merge(db_.ColumnsOf(tables));
    keys_.merge(db_.PrimaryKeysOf(tables));
}

}  // namespace database
