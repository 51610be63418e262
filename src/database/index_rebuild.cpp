#include "database/index_rebuild.h"

#include <functional>

#include "common/log.h"
#include "platform/progress.h"

namespace database {
namespace {

using platform::SqlConnection;

/// The indexes that may be off for a while: those that refuse no row.
QStringList SecondaryIndexes(SqlConnection& db, const QString& table) {
    return db.Texts(
        "SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE RDB$RELATION_NAME = ?"
        " AND RDB$UNIQUE_FLAG IS DISTINCT FROM 1 AND RDB$INDEX_INACTIVE IS DISTINCT FROM 1"
        " AND RDB$FOREIGN_KEY IS NULL AND RDB$SYSTEM_FLAG IS DISTINCT FROM 1",
        {table});
}

bool HoldsAtMost(SqlConnection& db, const QString& table, int64_t rows) {
    const QString firstRows = QString("SELECT FIRST (?) 1 AS ROW_MARK FROM %1").arg(table);
    return db.Scalar("SELECT COUNT(*) FROM (" + firstRows + ")", {rows + 1}).Int() <= rows;
}

/// All of them or none.
bool Switch(SqlConnection& db, const QStringList& indexes, const char* state) {
    try {
        platform::SqlTransaction transaction(db);
        for (const QString& index : indexes) {
            db.Execute(QString("ALTER INDEX %1 %2").arg(index, state));
        }
        transaction.Commit();
        return true;
    } catch (const platform::SqlError& error) {
        common::WriteLog(QString("索引無法設為%1：%2").arg(state, error.Message()));
        return false;
    }
}

}  // namespace

IndexRebuild::IndexRebuild(SqlConnection& db, const QString& table, int64_t loadRows,
                           std::function<void()> keepAlive)
    : db_(db), keepAlive_(std::move(keepAlive)) {
    if (loadRows == 0 || !HoldsAtMost(db, table, loadRows) || OthersAttached(db)) {
        return;
    }
    const QStringList indexes = SecondaryIndexes(db, table);
    if (Switch(db, indexes, "INACTIVE")) {
        paused_ = indexes;
    }
}

IndexRebuild::~IndexRebuild() {
    // One at a time, so that the window can be kept alive in between.
    for (const QString& index : paused_) {
        try {
            Switch(db_, {index}, "ACTIVE");
            if (keepAlive_) {
                keepAlive_();
            }
        } catch (const platform::Error&) {
            // The connection is gone: the next program that opens the database builds the index.
        }
    }
}

void MeasureIndexes(SqlConnection& db, const QStringList& indexes) {
    if (indexes.isEmpty() || OthersAttached(db)) {
        return;
    }
    for (const QString& index : indexes) {
        db.Execute("SET STATISTICS INDEX \"" + index + '"');
    }
}

bool ActivateIndexes(SqlConnection& db, const QStringList& inactive) {
    if (inactive.isEmpty()) {
        return true;
    }
    // Another program may be loading with them off just now.
    if (OthersAttached(db)) {
        return false;
    }
    // Left off by a program that died as it loaded a large file: building them takes seconds.
    const platform::Progress building("資料庫整理中...");
    return Switch(db, inactive, "ACTIVE");
}

// The engine refuses to switch the indexes of a table that another program has open, and would first wait
// for it.
bool OthersAttached(SqlConnection& db) {
    // A transaction of its own, since one keeps what it saw of the attachments until it ends.
    const platform::SqlTransaction fresh(db);
    return db.Exists(
        "SELECT 1 FROM MON$ATTACHMENTS"
        " WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0");
}

}  // namespace database
