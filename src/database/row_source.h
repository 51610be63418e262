#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/sql.h"

namespace database {

/// Which rows of which table an entry form works on. Names are upper case.
struct RowQuery {
    QString table;
    /// Columns that have these values in every row: every read, filter, update and delete is restricted to
    /// them, and every saved row is given them. Typically `{{"BAN", ban}}`.
    platform::SqlRow fixed;
    /// A further restriction, e.g. "FORMAT_CD STARTING WITH ?", and the values for its marks.
    QString condition;
    platform::SqlParams params;
    /// Ascending. A long list needs an ascending and a descending index on the fixed columns and these.
    QStringList order;
    /// The number of rows, when the caller has only just counted them.
    std::optional<int> count;
    /// Set when the rows are those of the business in `fixed`, in a table whose rows the database counts
    /// (`database/row_counts.h`), whose counted column starts with this (all of them, when it is empty):
    /// then the count is read instead of taken.
    std::optional<QString> countedPrefix;
};

/// The text after WHERE and the values for its marks.
struct SqlCondition {
    QString text;
    platform::SqlParams params;
};

/// A list of rows with a current one. It counts the rows and reads only the pages that are asked for, so its
/// cost hardly grows with the list. A row is known by its primary key or, in a table without one, by all its
/// values.
class RowSource {
public:
    /// The current row is the first.
    RowSource(platform::SqlConnection& connection, RowQuery query);

    platform::SqlConnection& Connection() const { return connection_; }
    /// Null when the table has no such column.
    const platform::SqlColumn* Column(const QString& name) const;

    int Count() const { return count_; }
    /// Of the current row, from 0; -1 in an empty list.
    int Index() const { return index_; }
    /// In an empty list, a blank row.
    const platform::SqlRow& Current() const { return current_; }
    /// Every column NULL, except the fixed ones.
    platform::SqlRow BlankRow() const;
    /// Valid until the next call. Null outside the list, and for a row that someone else has deleted.
    const platform::SqlRow* At(int index);
    /// Changes whenever rows that were read before may be out of date. No two lists share a version.
    int Version() const { return version_; }

    /// An index outside the list means the nearest end.
    void MoveTo(int index);
    /// Reads the list anew after others have changed the table, staying on the current row if it still
    /// exists.
    void Refresh();

    /// Narrows the list to the rows that have these values (NULL asks for NULL) and goes to the first.
    /// When deletions leave no such row, the filter is dropped.
    void SetFilter(platform::SqlRow filter);
    const platform::SqlRow& Filter() const { return filter_; }
    /// The restriction together with `filter`, for sums and bulk changes over what a query would list.
    SqlCondition Where(const platform::SqlRow& filter = {}) const;

    /// The SELECT of all rows, with its marks, for the debug display.
    QString Statement() const { return "SELECT * FROM " + query_.table + " WHERE " + Where().text; }

    // Writing leaves the list as it is, because the caller's transaction may still fail. Once that is
    // committed, the matching After... call brings the list up to date.

    void Insert(platform::SqlRow& row);
    /// These two throw when the current row is no longer in the table.
    void UpdateCurrent(platform::SqlRow& row);
    void DeleteCurrent();

    /// Makes the saved row the current one. A filter that would hide it is dropped.
    void AfterSave(const platform::SqlRow& row, bool inserted);
    /// The next row becomes the current one.
    void AfterDelete();

private:
    void Recount();
    /// Of the rows that pass the filter.
    int CountRows() const;
    void AdjustCount(int change);
    void DropPages();
    void DropEmptyFilter();
    const platform::SqlRows& Page(int number);
    QString OrderBy(bool descending) const;
    SqlCondition WhereRow(const platform::SqlRow& row, const platform::SqlRow& filter) const;
    std::optional<platform::SqlRow> Stored(const platform::SqlRow& row) const;
    int CountWhere(const SqlCondition& where) const;
    int CountAfter(const platform::SqlRow& stored) const;
    /// For a row that keeps its place: the pages read so far stay good.
    void ReplaceCurrent(const platform::SqlRow& stored);
    void Follow(const std::optional<platform::SqlRow>& stored);
    void Stamp(platform::SqlRow& row) const;
    void ChangeCurrent(const QString& statement, platform::SqlParams params);

    platform::SqlConnection& connection_;
    RowQuery query_;
    std::vector<platform::SqlColumn> columns_;
    QStringList key_;
    QStringList order_;
    bool keyless_;
    platform::SqlRow filter_;
    std::map<int, platform::SqlRows> pages_;
    platform::SqlRow current_;
    int count_ = 0;
    int index_ = -1;
    int version_ = 0;
};

}  // namespace database
