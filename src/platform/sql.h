#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/sql_error.h"
#include "platform/sql_row.h"

namespace platform {

namespace firebird {
class Attachment;
}

/// The values for the "?" marks of a statement, in order. A blank text given for a number is NULL.
using SqlParams = std::vector<SqlValue>;

/// What the database knows about one column of a table.
struct SqlColumn {
    enum class Type { Text, Integer, Real, Other };

    QString name;
    Type type = Type::Other;
    int size = 0;  ///< Characters of a text; digits that a whole number can always hold.
    bool required = false;
};

/// The primary key of a table as the database holds it.
struct SqlKey {
    QString name;
    QStringList columns;  ///< In key order.
};

/// A connection to one Firebird database through this user's server, for use by one thread. Other processes
/// of the same user may have the file open too, and see what is committed here. Every failure throws
/// `SqlError`.
///
/// A statement commits by itself unless a `SqlTransaction` is alive. Each statement text is prepared once
/// and kept, so bulk work is simply `Execute` or `Insert` in a loop inside one transaction.
class SqlConnection {
public:
    SqlConnection();
    explicit SqlConnection(const QString& path);
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;
    ~SqlConnection();

    /// Makes an empty UTF-8 database. Fails when the file exists.
    static void CreateDatabase(const QString& path);

    /// Gives the database at `from`, which no program has open, the name `to`, and leaves nothing of it
    /// beside `from`.
    static void MoveDatabase(const QString& from, const QString& to);

    /// Turns to the database at `path`. When that fails, the one open so far stays open.
    void Open(const QString& path);
    void Close();
    bool IsOpen() const { return attachment_ != nullptr; }
    /// The database was made again from what was committed in it as it was opened, since the server had
    /// died in the middle of a write to it.
    bool WasRepaired() const;
    QString Path() const;

    /// Runs a statement that gives no rows; returns how many rows it inserted, changed or deleted.
    int64_t Execute(const QString& sql, const SqlParams& params = {});

    SqlRows Query(const QString& sql, const SqlParams& params = {});
    /// The same, telling `progress` how many rows it holds after each; `progress` may throw to stop.
    SqlRows Query(const QString& sql, const SqlParams& params,
                  const std::function<void(size_t rows)>& progress);
    std::optional<SqlRow> First(const QString& sql, const SqlParams& params = {});
    bool Exists(const QString& sql, const SqlParams& params = {});

    /// The first column of the first row; NULL when there is no row.
    SqlValue Scalar(const QString& sql, const SqlParams& params = {});

    /// The first column of every row, as texts.
    QStringList Texts(const QString& sql, const SqlParams& params = {});

    /// Streams the rows without keeping them. `visit` may use this connection, and may throw to stop.
    void ForEach(const QString& sql, const SqlParams& params,
                 const std::function<void(const SqlRow&)>& visit);

    // Whole rows. A `key` selects the rows whose columns equal all of its values (NULL equals NULL).

    void Insert(const QString& table, const SqlRow& row);
    int64_t Update(const QString& table, const SqlRow& changes, const SqlRow& key);
    int64_t Delete(const QString& table, const SqlRow& key);
    std::optional<SqlRow> Find(const QString& table, const SqlRow& key);

    /// Updates the row with the same values in `keyColumns` (by default the primary key), or inserts it.
    void Upsert(const QString& table, const SqlRow& row, const QStringList& keyColumns = {});

    /// In the table's order; empty when there is no such table.
    std::vector<SqlColumn> Columns(const QString& table);

    /// The columns of the primary key in key order; empty when there is none.
    QStringList PrimaryKey(const QString& table);

    /// Empty name and columns when the table has no primary key.
    SqlKey KeyOf(const QString& table);

    // The same for every table, in one statement each, for work that looks at all tables of a database.
    // A table without a key has no entry among the keys.

    std::map<QString, std::vector<SqlColumn>> ColumnsOfAllTables();
    std::map<QString, SqlKey> KeysOfAllTables();

private:
    friend class SqlTransaction;

    /// Shared with running statements and transactions, so that closing meanwhile is harmless.
    std::shared_ptr<firebird::Attachment> Attached() const;

    std::map<QString, std::vector<SqlColumn>> ColumnsWhere(const QString& condition, const SqlParams& params);
    std::map<QString, SqlKey> KeysWhere(const QString& condition, const SqlParams& params);

    std::shared_ptr<firebird::Attachment> attachment_;
};

/// All or nothing: what the connection does while this object lives is undone unless `Commit` is called.
/// Scopes nest; an inner one undoes only its own work, and only the outermost makes anything permanent.
class SqlTransaction {
public:
    explicit SqlTransaction(SqlConnection& connection);
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;
    ~SqlTransaction();

    void Commit();

private:
    std::shared_ptr<firebird::Attachment> attachment_;
};

/// "?, ?, ?" for an IN list or a VALUES clause. The engine takes at most `kSqlMaxListSize` items in a list.
QString SqlPlaceholders(qsizetype count);
inline constexpr qsizetype kSqlMaxListSize = 1500;

}  // namespace platform
