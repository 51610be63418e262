#pragma once

#include <QHash>
#include <QSet>

#include "platform/sql.h"

namespace database {

/// What a database holds of its tables and indexes, read in a few statements rather than table by table,
/// since every program looks at all of them when it starts. Whoever changes a table or adds an index says
/// so here, so that it never tells of a state that has gone.
class Catalog {
public:
    explicit Catalog(platform::SqlConnection& db);
    /// Only the indexes, of a database whose tables need no look.
    enum IndexesOnly { kIndexesOnly };
    Catalog(platform::SqlConnection& db, IndexesOnly);

    bool HasTable(const QString& table) const { return columns_.contains(table); }
    /// In the table's order; empty when there is no such table.
    std::vector<platform::SqlColumn> Columns(const QString& table) const;
    /// Empty name and columns when the table has no primary key.
    platform::SqlKey PrimaryKey(const QString& table) const;
    bool HasIndex(const QString& name) const { return indexes_.contains(name); }
    /// Whether the index was switched off when this was read.
    bool IsInactive(const QString& name) const { return inactive_.contains(name); }
    bool HasInactiveIndex() const { return !inactive_.isEmpty(); }
    /// The table's active indexes whose selectivity the engine has not measured, as it does not for an
    /// index made on an empty table.
    QStringList UnmeasuredIndexes(const QString& table) const { return unmeasured_.value(table); }

    /// Reads the table again after it was created or altered.
    void Reread(const QString& table);
    void Added(const QString& index) { indexes_.insert(index); }

private:
    void ReadIndexes(const QString& condition, const platform::SqlParams& params);

    platform::SqlConnection& db_;
    // A table always has a column, so the tables are those with columns.
    std::map<QString, std::vector<platform::SqlColumn>> columns_;
    std::map<QString, platform::SqlKey> keys_;
    QSet<QString> indexes_;
    QSet<QString> inactive_;
    QHash<QString, QStringList> unmeasured_;
};

}  // namespace database
