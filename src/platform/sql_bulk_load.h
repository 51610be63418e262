#pragma once

#include <functional>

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

    class Part;
    /// Empty, for rows into the load's columns. On any thread, while the load goes on.
    Part NewPart() const;
    /// Stores the part's rows in the caller's transaction.
    void Store(const Part& part);

    /// What loads left whose programs ended in the middle of them: their tables in `db`, when `isAlone` says
    /// that no other program has `db` open, since only a program that has it open can be loading into it;
    /// and the files of every ended process. `isAlone` is asked only when there is a table to drop.
    static void DropLeftovers(SqlConnection& db, const std::function<bool()>& isAlone);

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
    static QString NullableValueOf(size_t column);
    QString ValueOf(const Part& part, size_t column) const;
    void WritePart(const Part& part);
    void CheckLayout(const Part& part);

    SqlConnection& db_;
    QString table_;
    QStringList columns_;
    std::vector<Slot> slots_;
    QStringList fieldDefinitions_;
    int recordLength_ = 0;
    int64_t rowsPerPart_ = 0;
    bool partTableMade_ = false;
    int partsStored_ = 0;
};

/// Rows laid out as the engine keeps them, a part's worth at most. Made without the database, so that the
/// next part can be made on another thread while one is stored.
class SqlBulkLoad::Part {
public:
    /// Takes the values of the load's columns for one row. False, with nothing taken, for a row that this way
    /// cannot store exactly, or when the part is full.
    bool Add(const std::vector<SqlValue>& values);
    bool IsFull() const;

private:
    friend class SqlBulkLoad;
    explicit Part(const SqlBulkLoad& load) : load_(&load), nulls_(load.slots_.size()) {}
    /// Writes the value into its slot of the record; false when it does not belong there.
    static bool Put(char* record, const Slot& slot, const SqlValue& value);

    const SqlBulkLoad* load_;
    QByteArray records_;
    int64_t rows_ = 0;
    std::vector<int64_t> nulls_;  ///< Of each column.
    std::vector<SqlValue> firstRow_;
};

}  // namespace platform
