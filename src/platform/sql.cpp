/*
 * Builds SQL statements and runs them through a shared Firebird attachment. Queries and changes
 * end in Attachment::Run, whose callback gets one row at a time and returns whether to go on; the
 * reading methods differ in what that callback keeps. The methods that take a table and rows check
 * the names and write them into the text, but bind the values, in the order of their placeholders.
 * The schema methods read the RDB$ tables in the same way, and a SqlTransaction works on the
 * attachment of its connection.
 */
#include "platform/sql.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/firebird/attachment.h"
#include "platform/firebird/writer_slots.h"

namespace platform {
namespace {

/// Names cannot be bound, so they are let into a statement only when they are plain.
const QString& Identifier(const QString& name) {
    // ORDER_2 passes; order_2, "A B" and RDB$X do not.
    const auto isPlain = [](QChar character) {
        const char16_t code = character.unicode();
        return (code >= u'A' && code <= u'Z') || (code >= u'0' && code <= u'9') || code == u'_';
    };
    if (name.isEmpty() || !std::all_of(name.begin(), name.end(), isPlain)) {
        throw SqlError("Not a table or column name: " + name);
    }
    return name;
}

QString IdentifierList(const QStringList& names, const QString& separator = ", ") {
    // Called only for its exception; the names that it returns are dropped.
    std::for_each(names.begin(), names.end(), Identifier);
    return names.join(separator);
}

QString IntoClause(const QString& table, const SqlRow& row) {
    // Columns A and B of table T give: INTO T (A, B) VALUES (?, ?)
    return "INTO " + Identifier(table) + " (" + IdentifierList(row.Names()) + ") VALUES (" +
           SqlPlaceholders(row.Names().size()) + ")";
}

/// An empty key gives an invalid statement on purpose: it must not select every row.
QString WhereClause(const SqlRow& key) {
    // The separator carries the comparison for each name but the last, whose own is added at the
    // end: A and B give "A IS NOT DISTINCT FROM ? AND B IS NOT DISTINCT FROM ?". Unlike "=", this
    // also matches a null key value with a null column.
    return " WHERE " + IdentifierList(key.Names(), " IS NOT DISTINCT FROM ? AND ") +
           " IS NOT DISTINCT FROM ?";
}

SqlColumn DescribeColumn(const SqlRow& field) {
    // The values of RDB$FIELD_TYPE.
    enum FieldType {
        Smallint = 7,
        Integer = 8,
        Float = 10,
        Char = 14,
        Bigint = 16,
        Double = 27,
        Varchar = 37
    };

    SqlColumn column{.name = field.Text("NAME"), .required = field.Int("REQUIRED") != 0};
    const int64_t type = field.Int("KIND");
    // The scale must be tested before the integer types: Firebird stores a NUMERIC(9,2) as an
    // Integer with scale -2, and it has to come out as Real.
    if (type == Char || type == Varchar) {
        column.type = SqlColumn::Type::Text;
        column.size = static_cast<int>(field.Int("CHARS"));
    } else if (type == Float || type == Double || field.Int("SCALE") != 0) {
        column.type = SqlColumn::Type::Real;
    } else if (type == Smallint || type == Integer || type == Bigint) {
        column.type = SqlColumn::Type::Integer;
        // The number of digits that fit whatever they are: 16 bits end at 32767, so 9999 fits but
        // 99999 does not.
        column.size = type == Smallint ? 4 : (type == Integer ? 9 : 18);
    }
    // Other kinds, such as dates, keep the type and size that a SqlColumn starts with.
    return column;
}

}  // namespace

SqlConnection::SqlConnection() = default;

SqlConnection::SqlConnection(const QString& path) {
    Open(path);
}

SqlConnection::~SqlConnection() = default;

void SqlConnection::CreateDatabase(const QString& path) {
    // The attachment ends with this call; working with the new database takes an Open.
    const firebird::Attachment created(path, firebird::Attachment::Mode::Create);
}

void SqlConnection::MoveDatabase(const QString& from, const QString& to) {
    MoveFile(from, to);
    // Comes after the move, so that a move that throws leaves the slots of `from` alone.
    firebird::RemoveWriterSlots(from);
}

void SqlConnection::Open(const QString& path) {
    // The member changes only once the new attachment exists: when opening throws, the former one
    // stays.
    attachment_ = std::make_shared<firebird::Attachment>(path, firebird::Attachment::Mode::Open);
}

void SqlConnection::Close() {
    // Gives up only this object's share. A SqlTransaction that has not ended keeps the attachment
    // alive and can still commit.
    attachment_.reset();
}

bool SqlConnection::WasRepaired() const {
    return attachment_ && attachment_->WasRepaired();
}

QString SqlConnection::Path() const {
    return attachment_ ? attachment_->Path() : QString();
}

// Returns a share and not a reference, so the attachment outlives a Run whose callback closes or
// reopens this connection.
std::shared_ptr<firebird::Attachment> SqlConnection::Attached() const {
    if (!attachment_) {
        throw SqlError("The database is not open.");
    }
    return attachment_;
}

int64_t SqlConnection::Execute(const QString& sql, const SqlParams& params) {
    // Rows that the statement returns are dropped, but the callback asks for all of them, so that
    // it runs to its end.
    return Attached()->Run(sql, params, [](SqlRow&&) { return true; });
}

SqlRows SqlConnection::Query(const QString& sql, const SqlParams& params) {
    SqlRows rows;
    Attached()->Run(sql, params, [&rows](SqlRow&& row) {
        rows.push_back(std::move(row));
        return true;
    });
    return rows;
}

SqlRows SqlConnection::Query(const QString& sql, const SqlParams& params,
                             const std::function<void(size_t rows)>& progress) {
    SqlRows rows;
    Attached()->Run(sql, params, [&](SqlRow&& row) {
        rows.push_back(std::move(row));
        // The row is already counted, so the first call gets 1.
        progress(rows.size());
        return true;
    });
    return rows;
}

std::optional<SqlRow> SqlConnection::First(const QString& sql, const SqlParams& params) {
    std::optional<SqlRow> first;
    Attached()->Run(sql, params, [&first](SqlRow&& row) {
        first = std::move(row);
        // Stops the run after one row, however many the statement would give.
        return false;
    });
    return first;
}

bool SqlConnection::Exists(const QString& sql, const SqlParams& params) {
    return First(sql, params).has_value();
}

SqlValue SqlConnection::Scalar(const QString& sql, const SqlParams& params) {
    const std::optional<SqlRow> row = First(sql, params);
    // Without a row the result is a default SqlValue; further columns are ignored.
    return row ? row->Values().front() : SqlValue();
}

QStringList SqlConnection::Texts(const QString& sql, const SqlParams& params) {
    QStringList texts;
    ForEach(sql, params, [&texts](const SqlRow& row) { texts.append(row.Values().front().Text()); });
    return texts;
}

void SqlConnection::ForEach(const QString& sql, const SqlParams& params,
                            const std::function<void(const SqlRow&)>& visit) {
    Attached()->Run(sql, params, [&visit](SqlRow&& row) {
        visit(row);
        return true;
    });
}

void SqlConnection::Insert(const QString& table, const SqlRow& row) {
    Execute("INSERT " + IntoClause(table, row), row.Values());
}

int64_t SqlConnection::Update(const QString& table, const SqlRow& changes, const SqlRow& key) {
    SqlParams params = changes.Values();
    // The placeholders of SET stand before those of WHERE, so the key's values follow the changes.
    // Changing A to 1 where ID is 7 binds 1, then 7.
    params.insert(params.end(), key.Values().begin(), key.Values().end());
    const QString assignments = IdentifierList(changes.Names(), " = ?, ") + " = ?";
    return Execute("UPDATE " + Identifier(table) + " SET " + assignments + WhereClause(key), params);
}

int64_t SqlConnection::Delete(const QString& table, const SqlRow& key) {
    return Execute("DELETE FROM " + Identifier(table) + WhereClause(key), key.Values());
}

std::optional<SqlRow> SqlConnection::Find(const QString& table, const SqlRow& key) {
    return First("SELECT * FROM " + Identifier(table) + WhereClause(key), key.Values());
}

void SqlConnection::Upsert(const QString& table, const SqlRow& row, const QStringList& keyColumns) {
    // Without MATCHING, Firebird compares by the primary key, which the table must then have.
    const QString matching =
        keyColumns.isEmpty() ? QString() : " MATCHING (" + IdentifierList(keyColumns) + ")";
    Execute("UPDATE OR INSERT " + IntoClause(table, row) + matching, row.Values());
}

std::vector<SqlColumn> SqlConnection::Columns(const QString& table) {
    std::map<QString, std::vector<SqlColumn>> columns = ColumnsWhere("C.RDB$RELATION_NAME = ?", {table});
    // The condition names one table, so the map has one entry at most, and none for an unknown
    // table.
    return columns.empty() ? std::vector<SqlColumn>() : std::move(columns.begin()->second);
}

QStringList SqlConnection::PrimaryKey(const QString& table) {
    return KeyOf(table).columns;
}

SqlKey SqlConnection::KeyOf(const QString& table) {
    std::map<QString, SqlKey> keys = KeysWhere("C.RDB$RELATION_NAME = ?", {table});
    return keys.empty() ? SqlKey() : std::move(keys.begin()->second);
}

// The engine's own tables are left out: none of them is ever asked for.
constexpr char kNotTheEngines[] = "C.RDB$SYSTEM_FLAG IS DISTINCT FROM 1";

std::map<QString, std::vector<SqlColumn>> SqlConnection::ColumnsOfAllTables() {
    return ColumnsWhere(kNotTheEngines, {});
}

std::map<QString, SqlKey> SqlConnection::KeysOfAllTables() {
    // Here C is the table of constraints, which has no system flag; a condition that always holds
    // fills the place after AND.
    return KeysWhere("1 = 1", {});
}

// The condition becomes part of the statement, so it must be fixed text about C, with its values
// in `params`.
std::map<QString, std::vector<SqlColumn>> SqlConnection::ColumnsWhere(const QString& condition,
                                                                      const SqlParams& params) {
    std::map<QString, std::vector<SqlColumn>> columns;
    ForEach(
        "SELECT C.RDB$RELATION_NAME TABLE_NAME, C.RDB$FIELD_NAME NAME, C.RDB$NULL_FLAG REQUIRED,"
        " F.RDB$FIELD_TYPE KIND, F.RDB$CHARACTER_LENGTH CHARS, F.RDB$FIELD_SCALE SCALE"
        " FROM RDB$RELATION_FIELDS C JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = C.RDB$FIELD_SOURCE"
        " WHERE " +
            condition + " ORDER BY C.RDB$RELATION_NAME, C.RDB$FIELD_POSITION",
        params, [&columns](const SqlRow& field) {
            // Rows arrive by field position, so each list keeps the table's column order.
            columns[field.Text("TABLE_NAME")].push_back(DescribeColumn(field));
        });
    return columns;
}

std::map<QString, SqlKey> SqlConnection::KeysWhere(const QString& condition, const SqlParams& params) {
    std::map<QString, SqlKey> keys;
    ForEach(
        "SELECT C.RDB$RELATION_NAME TABLE_NAME, C.RDB$CONSTRAINT_NAME KEY_NAME, S.RDB$FIELD_NAME NAME"
        " FROM RDB$RELATION_CONSTRAINTS C JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME"
        " WHERE C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND " +
            condition + " ORDER BY C.RDB$RELATION_NAME, S.RDB$FIELD_POSITION",
        params, [&keys](const SqlRow& segment) {
            // A key of several columns arrives as one row for each: the first makes the entry, and
            // the later ones set the same name again and append their column in key order.
            SqlKey& key = keys[segment.Text("TABLE_NAME")];
            key.name = segment.Text("KEY_NAME");
            key.columns.append(segment.Text("NAME"));
        });
    return keys;
}

SqlTransaction::SqlTransaction(SqlConnection& connection) : attachment_(connection.Attached()) {
    attachment_->Begin();
}

SqlTransaction::~SqlTransaction() {
    // Null after a successful Commit. Otherwise the scope was left early, by a return or an
    // exception, and the work is undone.
    if (attachment_) {
        attachment_->Rollback();
    }
}

void SqlTransaction::Commit() {
    if (!attachment_) {
        throw SqlError("The transaction has already ended.");
    }
    attachment_->Commit();
    // Not reached when Commit throws, so the destructor then still rolls back.
    attachment_.reset();
}

QString SqlPlaceholders(qsizetype count) {
    // Cuts the last comma and blank: a count of 2 makes "?, ?, " and then "?, ?".
    return count > 0 ? QStringLiteral("?, ").repeated(count).chopped(2) : QString();
}

}  // namespace platform
