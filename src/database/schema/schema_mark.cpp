#include "database/schema/schema_mark.h"

#include <QCryptographicHash>

#include "database/index_rebuild.h"
#include "database/row_counts.h"

namespace database {
namespace {

/// Raise it when `ApplySchema` comes to make something else of the same tables, so that every database is
/// checked again by the release that brings the change.
constexpr int kCheckRevision = 1;

void Describe(QStringList& text, const Table& table) {
    text << table.name << table.key.join(',') << table.indexes.join(';') << table.descendingIndexes.join(';')
         << table.listOrder << table.countedBy << table.summed << QString::number(table.keepsAnyKey ? 1 : 0);
    for (const Columns& group : table.columns) {
        text << QString("%1/%2/%3/%4/%5")
                    .arg(group.names)
                    .arg(static_cast<int>(group.type))
                    .arg(group.size)
                    .arg(group.required ? 1 : 0)
                    .arg(group.defaultText ? "'" + *group.defaultText + "'" : QString("-"));
    }
    for (const Leftover& leftover : table.leftovers) {
        text << leftover.column + '>' + leftover.copyOf;
    }
    for (const Repair& repair : table.repairs) {
        text << repair.assignment + '|' + repair.condition;
    }
    if (!table.listOrder.isEmpty()) {
        text << CountingTriggerBody(table);
    }
}

}  // namespace

QString SchemaMark(const Schema& schema) {
    QStringList text = {QString::number(kCheckRevision)};
    for (const Table& table : schema) {
        Describe(text, table);
    }
    Describe(text, RowCountTable());
    return QCryptographicHash::hash(text.join('\n').toUtf8(), QCryptographicHash::Sha1).toHex();
}

QString StoredSchemaMark(platform::SqlConnection& db) {
    try {
        return db.Scalar(QString("SELECT MARK FROM %1").arg(kSchemaMarkTable)).Text();
    } catch (const platform::SqlError&) {
        return {};  // an older release made the database: it has no such table
    }
}

void StoreSchemaMark(platform::SqlConnection& db, const QString& mark, bool hasMarkTable) {
    // The mark only spares work: a database that cannot take it now is looked at in full again next time.
    // The trigger comes before the mark, which never stands without it.
    try {
        if (!hasMarkTable) {
            db.Execute(QString("CREATE TABLE %1 (MARK VARCHAR(40) NOT NULL)").arg(kSchemaMarkTable));
        }
        const QString trigger = QString(kSchemaMarkTable) + "_WITHDRAWN";
        if (!db.Exists("SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = ?", {trigger})) {
            // A program that is open already would not run the new trigger: it is made while none is.
            if (OthersAttached(db)) {
                return;
            }
            db.Execute(
                QString("CREATE TRIGGER %1 ACTIVE BEFORE ANY DDL STATEMENT AS BEGIN DELETE FROM %2; END")
                    .arg(trigger, kSchemaMarkTable));
        }
        platform::SqlTransaction transaction(db);
        RenewSchemaMark(db, mark);
        transaction.Commit();
    } catch (const platform::SqlError&) {
        // Say, another program holds the table just now.
    }
}

void RenewSchemaMark(platform::SqlConnection& db, const QString& mark) {
    db.Execute(QString("DELETE FROM %1").arg(kSchemaMarkTable));
    db.Execute(QString("INSERT INTO %1 (MARK) VALUES (?)").arg(kSchemaMarkTable), {mark});
}

}  // namespace database
