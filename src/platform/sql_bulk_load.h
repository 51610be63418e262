#pragma once

#include "platform/sql.h"

// Many rows stored by a few statements instead of one a row. The rows are written, a part at a time, into a
// file in the engine's own record layout, which the engine reads as a table of its own, and each part is
// copied into the table by one INSERT ... SELECT. A row whose values this way would not store exactly as an
// INSERT of them would store them is refused, and the caller then stores its rows the usual way.
namespace platform {

class SqlBulkLoad {
public:
    /// Outside any transaction, since the parts' table must exist before the load's transaction starts. For
    /// rows into `columns` of `table`. Throws `SqlError` when the engine cannot take them so.
    SqlBulkLoad(SqlConnection& db, const QString& table, const QStringList& columns);
    SqlBulkLoad(const SqlBulkLoad&) = delete;
    SqlBulkLoad& operator=(const SqlBulkLoad&) = delete;
    /// Drops the parts' table and file: after the load's transaction has ended.
    ~SqlBulkLoad();

    /// Takes the values of `columns` for one row; a part that is full is stored at once, in the caller's
    /// transaction. False, with nothing taken, for a row that this way cannot store exactly.
    bool Add(const std::vector<SqlValue>& values);
    /// Stores the rows taken since the last part.
    void Finish();

    /// Whether a load of so many rows gains from this way.
    static bool IsWorthIt(int64_t rows);

private:
    /// Where a column's value lies in a record, or nowhere for a column that only NULL may fill.
    struct Slot {
        enum class Kind { None, Whole, Fraction, Text } kind = Kind::None;
        int characters = 0;
        int offset = 0;
        int flagOffset = 0;
    };

    void PlanRecords(const std::vector<SqlColumn>& described);
    static QString PartTable();
    static QString PartFile();
    void CreatePartTable();
    /// Writes the value into its slot of the record; false when it does not belong there.
    static bool Put(char* record, const Slot& slot, const SqlValue& value);
    static QString NullableValueOf(size_t column);
    QString ValueOf(size_t column) const;
    void StorePart();
    void WritePart();
    void CheckLayout();

    SqlConnection& db_;
    QString table_;
    QStringList columns_;
    std::vector<Slot> slots_;
    QStringList fieldDefinitions_;
    int recordLength_ = 0;
    bool partTableMade_ = false;
    int part_ = 0;
    QByteArray records_;
    int64_t rowsInPart_ = 0;
    std::vector<int64_t> nullsInPart_;
    std::vector<SqlValue> firstRow_;
};

}  // namespace platform
