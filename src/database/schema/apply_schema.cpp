#include "database/schema/apply_schema.h"

#include <algorithm>

#include "database/index_rebuild.h"
#include "database/row_counts.h"
#include "database/schema/catalog.h"
#include "database/schema/schema_mark.h"

namespace database {
namespace {

using platform::SqlColumn;
using platform::SqlConnection;
using Type = SqlColumn::Type;

constexpr int kIntegerDigits = 9;

struct Column : SqlColumn {
    std::optional<QString> defaultText;

    QString SqlType() const {
        if (type == Type::Text) {
            return QString("VARCHAR(%1)").arg(size);
        }
        if (type == Type::Integer) {
            return size > kIntegerDigits ? QString("NUMERIC(%1, 0)").arg(size) : "INTEGER";
        }
        return "DOUBLE PRECISION";
    }
    QString DefaultClause() const { return defaultText ? " DEFAULT '" + *defaultText + "'" : QString(); }
    QString Declaration() const { return name + ' ' + SqlType() + DefaultClause(); }
    /// What stands in for NULL once the column is part of a key.
    QString NeverNull() const {
        return QString("COALESCE(%1, %2)").arg(name, type == Type::Text ? "''" : "0");
    }
};

std::vector<Column> ColumnsOf(const Table& table) {
    std::vector<Column> columns;
    for (const Columns& group : table.columns) {
        for (const QString& name : group.names.split(' ')) {
            const bool required = group.required || table.key.contains(name);
            columns.push_back({{name, group.type, group.size, required}, group.defaultText});
        }
    }
    return columns;
}

QString KeyName(const Table& table) {
    return "PK_" + table.name;
}

QString KeyDeclaration(const Table& table) {
    return QString("CONSTRAINT %1 PRIMARY KEY (%2)").arg(KeyName(table), table.key.join(", "));
}

void CreateTable(SqlConnection& db, Catalog& catalog, const Table& table) {
    QStringList parts;
    for (const Column& column : ColumnsOf(table)) {
        parts.append(column.Declaration() + (column.required ? " NOT NULL" : ""));
    }
    if (!table.key.isEmpty()) {
        parts.append(KeyDeclaration(table));
    }
    db.Execute(QString("CREATE TABLE %1 (%2)").arg(table.name, parts.join(", ")));
    catalog.Reread(table.name);
}

/// Adds the indexes of `table` that are missing, and returns the names of those that are there but off.
QStringList AddMissingIndexes(SqlConnection& db, Catalog& catalog, const Table& table) {
    QStringList inactive;
    const auto add = [&](const QString& direction, const QString& suffix, const QString& columns) {
        const QString name = table.name + suffix;
        if (!catalog.HasIndex(name)) {
            db.Execute(QString("CREATE %1 INDEX %2 ON %3 (%4)").arg(direction, name, table.name, columns));
            catalog.Added(name);
        } else if (catalog.IsInactive(name)) {
            inactive << name;
        }
    };
    for (qsizetype i = 0; i < table.indexes.size(); ++i) {
        add("ASC", QString("_INDEX%1").arg(i + 1, 2, 10, QChar('0')), table.indexes[i]);
    }
    for (qsizetype i = 0; i < table.descendingIndexes.size(); ++i) {
        add("DESC", QString("_MAX%1").arg(i + 1), table.descendingIndexes[i]);
    }
    if (!table.listOrder.isEmpty()) {
        add("ASC", "_UP", table.listOrder);
        add("DESC", "_DOWN", table.listOrder);
    }
    return inactive;
}

void RunRepair(SqlConnection& db, const Table& table, const Repair& repair) {
    if (db.Exists("SELECT 1 FROM " + table.name + " WHERE " + repair.condition)) {
        db.Execute("UPDATE " + table.name + " SET " + repair.assignment + " WHERE " + repair.condition);
    }
}

/// Brings one existing table up to its definition.
class TableUpgrade {
public:
    TableUpgrade(SqlConnection& db, Catalog& catalog, const Table& table)
        : db_(db),
          catalog_(catalog),
          table_(table),
          wanted_(ColumnsOf(table)),
          present_(catalog.Columns(table.name)) {}

    /// False when the table's rows keep it from getting its key.
    bool Run() {
        AddAndWidenColumns();
        RescueLeftovers();
        for (const Repair& repair : table_.repairs) {
            RunRepair(db_, table_, repair);
        }
        return SetKey();
    }

private:
    const SqlColumn* Present(const QString& name) const {
        const auto found = std::ranges::find(present_, name, &SqlColumn::name);
        return found == present_.end() ? nullptr : &*found;
    }

    void Alter(const QString& change) {
        db_.Execute("ALTER TABLE " + table_.name + ' ' + change);
        catalog_.Reread(table_.name);
    }

    void AddAndWidenColumns() {
        QStringList changes;
        for (const Column& column : wanted_) {
            const SqlColumn* present = Present(column.name);
            if (present == nullptr) {
                changes.append("ADD " + column.Declaration());
            } else if (present->type == column.type && present->size < column.size) {
                if (catalog_.PrimaryKey(table_.name).columns.contains(column.name)) {
                    DropKey();  // The engine does not change a column that is part of a key.
                }
                changes.append("ALTER COLUMN " + column.name + " TYPE " + column.SqlType());
            }
        }
        // In one statement, since a table can be altered only 255 times in its life.
        if (!changes.isEmpty()) {
            Alter(changes.join(", "));
            present_ = catalog_.Columns(table_.name);
        }
    }

    void RescueLeftovers() {
        for (const Leftover& leftover : table_.leftovers) {
            if (Present(leftover.column) != nullptr) {
                RunRepair(db_, table_,
                          {leftover.copyOf + " = " + leftover.column, leftover.copyOf + " IS NULL"});
                Alter("DROP " + leftover.column);
            }
        }
    }

    QString PresentKeyName() const { return catalog_.PrimaryKey(table_.name).name; }

    void DropKey() {
        if (const QString name = PresentKeyName(); !name.isEmpty()) {
            Alter("DROP CONSTRAINT \"" + name + '"');
        }
    }

    bool HasWantedKey() {
        const QStringList key = catalog_.PrimaryKey(table_.name).columns;
        if (key.isEmpty()) {
            return table_.key.isEmpty();
        }
        return table_.keepsAnyKey || (key == table_.key && PresentKeyName() == KeyName(table_));
    }

    bool RowsClashUnderKey() {
        QStringList values;
        for (const Column& column : wanted_) {
            if (table_.key.contains(column.name)) {
                values.append(column.NeverNull());
            }
        }
        return !values.isEmpty() && db_.Exists(QString("SELECT 1 FROM %1 GROUP BY %2 HAVING COUNT(*) > 1")
                                                   .arg(table_.name, values.join(", ")));
    }

    void ForbidNull(const Column& column) {
        RunRepair(db_, table_, {column.name + " = " + column.NeverNull(), column.name + " IS NULL"});
        if (column.defaultText) {
            Alter("ALTER COLUMN " + column.name + " SET" + column.DefaultClause());
        }
        Alter("ALTER COLUMN " + column.name + " SET NOT NULL");
    }

    bool SetKey() {
        if (HasWantedKey()) {
            return true;
        }
        if (RowsClashUnderKey()) {
            return false;
        }
        DropKey();
        for (const Column& column : wanted_) {
            if (table_.key.contains(column.name) && !Present(column.name)->required) {
                ForbidNull(column);
            }
        }
        if (!table_.key.isEmpty()) {
            Alter("ADD " + KeyDeclaration(table_));
        }
        return true;
    }

    SqlConnection& db_;
    Catalog& catalog_;
    const Table& table_;
    std::vector<Column> wanted_;
    std::vector<SqlColumn> present_;
};

/// The engine measures no index that it makes on an empty table, as the schema makes them: those of the
/// tables that have rows by now.
QStringList UnmeasuredIndexesOfFilledTables(SqlConnection& db, const Catalog& catalog, const Schema& schema) {
    std::vector<QStringList> unmeasured;  // by table
    QStringList probes;
    for (const Table& table : schema) {
        if (QStringList indexes = catalog.UnmeasuredIndexes(table.name); !indexes.isEmpty()) {
            unmeasured.push_back(std::move(indexes));
            probes << QString("IIF(EXISTS(SELECT 1 FROM %1), 1, 0)").arg(table.name);
        }
    }
    QStringList indexes;
    if (unmeasured.empty()) {
        return indexes;
    }
    const platform::SqlRow filled = db.First("SELECT " + probes.join(", ") + " FROM RDB$DATABASE").value();
    for (size_t i = 0; i < unmeasured.size(); ++i) {
        if (filled.Values()[i].Int() == 1) {
            indexes << unmeasured[i];
        }
    }
    return indexes;
}

/// What a marked database may still need: its rows do not go by the mark.
void LookAtRows(SqlConnection& db, const Schema& schema, const Catalog& indexes, const QString& mark) {
    for (const Table& table : schema) {
        for (const Repair& repair : table.repairs) {
            RunRepair(db, table, repair);
        }
    }
    const QStringList unmeasured = UnmeasuredIndexesOfFilledTables(db, indexes, schema);
    if (unmeasured.isEmpty() || OthersAttached(db)) {
        return;
    }
    // The engine takes measuring for a change of the schema, which withdraws the mark: it comes back with the
    // measures. Should a program that has come since hold the mark, both wait for the next start.
    try {
        platform::SqlTransaction transaction(db);
        MeasureIndexes(db, unmeasured);
        RenewSchemaMark(db, mark);
        transaction.Commit();
    } catch (const platform::SqlError&) {
        // The rollback keeps the mark as it was.
    }
}

}  // namespace

QStringList ApplySchema(SqlConnection& db, const Schema& schema) {
    const QString mark = SchemaMark(schema);
    if (StoredSchemaMark(db) == mark) {
        // An index that is off despite the mark was switched off by a program that was open before the
        // mark's trigger was made, which the trigger does not see.
        if (const Catalog indexes(db, Catalog::kIndexesOnly); !indexes.HasInactiveIndex()) {
            LookAtRows(db, schema, indexes, mark);
            return {};
        }
    }
    // Read once, and kept up to date by each step that changes a table.
    Catalog catalog(db);
    QStringList withoutKey;
    QStringList inactiveIndexes;
    const auto apply = [&](const Table& table) {
        if (!catalog.HasTable(table.name)) {
            CreateTable(db, catalog, table);
        } else if (!TableUpgrade(db, catalog, table).Run()) {
            withoutKey.append(table.name);
        }
        inactiveIndexes << AddMissingIndexes(db, catalog, table);
    };
    std::ranges::for_each(schema, apply);
    const auto counted = [](const Table& table) { return !table.listOrder.isEmpty(); };
    if (std::ranges::any_of(schema, counted)) {
        apply(RowCountTable());
        for (const Table& table : schema) {
            if (counted(table)) {
                KeepRowCounts(db, table);
            }
        }
    }
    const bool allIndexesOn = ActivateIndexes(db, inactiveIndexes);
    MeasureIndexes(db, UnmeasuredIndexesOfFilledTables(db, catalog, schema));
    // Another program may hold the indexes off, and a table without its key is looked at again each time.
    if (withoutKey.isEmpty() && allIndexesOn) {
        StoreSchemaMark(db, mark, catalog.HasTable(kSchemaMarkTable));
    }
    return withoutKey;
}

}  // namespace database
