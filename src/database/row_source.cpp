/*
 * Presents the rows of a table that a query and a filter select as a list with positions, reading
 * pages of it when they are asked for and tracking one current row. The count decides which rows a
 * page holds and from which end it is read, so a new count also drops the pages. Writing and
 * repositioning are separate steps: after `Insert` or `UpdateCurrent` the caller runs `AfterSave`,
 * and after `DeleteCurrent` it runs `AfterDelete`, or the count and pages stay as they were before
 * the write.
 */
#include "database/row_source.h"

#include <algorithm>

#include "database/row_counts.h"

namespace database {

using platform::SqlRow;

namespace {

constexpr int kPageSize = 100;
// Together with the page size this holds up to 5000 rows in memory.
constexpr size_t kMaxPages = 50;
/// Up to here counting costs next to nothing, and it also notices what other windows have done.
constexpr int kShortList = 2000;

void AddEqualities(SqlCondition& condition, const SqlRow& values) {
    // NULL needs its own test, since "= NULL" is true for no row. The text is appended with AND,
    // so the condition must not be empty beforehand.
    for (const QString& name : values.Names()) {
        if (values.IsNull(name)) {
            condition.text += " AND " + name + " IS NULL";
        } else {
            condition.text += " AND " + name + " = ?";
            condition.params.push_back(values.Value(name));
        }
    }
}

void AddParams(platform::SqlParams& params, const platform::SqlParams& more) {
    params.insert(params.end(), more.begin(), more.end());
}

// The counter is shared by all sources, so a version number is not given out twice, even to
// different lists.
int NextVersion() {
    static int last = 0;
    return ++last;
}

}  // namespace

RowSource::RowSource(platform::SqlConnection& connection, RowQuery query)
    : connection_(connection),
      query_(std::move(query)),
      columns_(connection.Columns(query_.table)),
      key_(connection.PrimaryKey(query_.table)),
      order_(query_.order),
      keyless_(key_.isEmpty()) {
    // Pages only fit together when the order leaves no ties.
    for (const QString& name : key_) {
        // A key column that the query fixes is the same in all rows and cannot break a tie. With
        // order DATE, key BAN and SERIAL, and BAN fixed, the list is ordered by DATE, SERIAL.
        if (!order_.contains(name) && !query_.fixed.Has(name)) {
            order_ << name;
        }
    }
    // Without a primary key a row is identified by the values of all its columns.
    if (keyless_) {
        key_ = BlankRow().Names();
    }
    count_ = query_.count ? *query_.count : CountRows();
    DropPages();
    MoveTo(0);
}

const platform::SqlColumn* RowSource::Column(const QString& name) const {
    const auto found = std::ranges::find(columns_, name, &platform::SqlColumn::name);
    return found == columns_.end() ? nullptr : &*found;
}

SqlRow RowSource::BlankRow() const {
    SqlRow row;
    for (const platform::SqlColumn& column : columns_) {
        row.Set(column.name, {});
    }
    // Comes after the loop, which would otherwise blank the fixed values again.
    Stamp(row);
    return row;
}

const SqlRow* RowSource::At(int index) {
    if (index < 0 || index >= count_) {
        return nullptr;
    }
    // Index 250 is row 50 of page 2. The page can be shorter than the count promised if rows were
    // deleted elsewhere, hence the test below. The pointer lasts only until the pages are dropped.
    const platform::SqlRows& page = Page(index / kPageSize);
    const auto offset = static_cast<size_t>(index % kPageSize);
    return offset < page.size() ? &page[offset] : nullptr;
}

void RowSource::MoveTo(int index) {
    // Works from `count_` at the time of the call, because the recount below may change it. For an
    // empty list it gives -1, for which `At` returns null.
    const auto nearest = [&] { return std::min(std::max(index, 0), count_ - 1); };
    if (count_ > 0 && !At(nearest())) {
        Recount();
    }
    const SqlRow* row = At(nearest());
    current_ = row ? *row : BlankRow();
    index_ = row ? nearest() : -1;
}

void RowSource::Refresh() {
    Recount();
    DropEmptyFilter();
    // The row is looked up after the filter may have been dropped, so that it is searched for in
    // the list now shown.
    Follow(index_ < 0 ? std::nullopt : Stored(current_));
}

void RowSource::SetFilter(SqlRow filter) {
    const SqlRow previous = std::exchange(filter_, std::move(filter));
    try {
        Recount();
    } catch (...) {
        // `Recount` assigns the count only after its query succeeded, so with the old filter back,
        // the filter, count and pages still match.
        filter_ = previous;
        throw;
    }
    MoveTo(0);
}

SqlCondition RowSource::Where(const SqlRow& filter) const {
    // The brackets keep an OR inside the query's condition from reaching past it, and "1 = 1"
    // gives the equalities something to follow. Parameters are added in the order of their text.
    SqlCondition where{query_.condition.isEmpty() ? "1 = 1" : "(" + query_.condition + ")", query_.params};
    AddEqualities(where, query_.fixed);
    AddEqualities(where, filter);
    return where;
}

void RowSource::Insert(SqlRow& row) {
    Stamp(row);
    SqlRow given;  // Without the NULLs, so that the table's defaults apply.
    for (const QString& name : row.Names()) {
        if (!row.IsNull(name)) {
            given.Set(name, row.Value(name));
        }
    }
    connection_.Insert(query_.table, given);
}

void RowSource::UpdateCurrent(SqlRow& row) {
    Stamp(row);
    // Unlike `Insert`, this writes NULLs as well, so that a column can be emptied. Names A and B
    // become "A = ?, B = ?", matched by the values in the same order.
    ChangeCurrent("UPDATE " + query_.table + " SET " + row.Names().join(" = ?, ") + " = ?", row.Values());
}

void RowSource::DeleteCurrent() {
    ChangeCurrent("DELETE FROM " + query_.table, {});
}

void RowSource::AfterSave(const SqlRow& row, bool inserted) {
    std::optional<SqlRow> stored = Stored(row);
    // In a long list, an update that leaves the ordering columns alone keeps the row's place, so
    // the cached pages are patched instead of being read again.
    if (stored && !inserted && count_ > kShortList && stored->Select(order_) == current_.Select(order_)) {
        ReplaceCurrent(*stored);
        return;
    }
    if (stored) {
        AdjustCount(inserted ? 1 : 0);
    } else {
        // The saved row is not found under the filter, so the filter gives way and the row is
        // looked up once more.
        filter_ = {};
        Recount();
        stored = Stored(row);
    }
    Follow(stored);
}

void RowSource::ReplaceCurrent(const SqlRow& stored) {
    for (auto& [number, page] : pages_) {
        std::ranges::replace(page, current_, stored);
    }
    current_ = stored;
    version_ = NextVersion();
}

void RowSource::AfterDelete() {
    AdjustCount(-1);
    DropEmptyFilter();
    // The old index now belongs to the row that followed the deleted one, or is brought back to
    // the last row.
    MoveTo(index_);
}

void RowSource::DropEmptyFilter() {
    if (count_ == 0 && !filter_.IsEmpty()) {
        filter_ = {};
        Recount();
    }
}

int RowSource::CountWhere(const SqlCondition& where) const {
    const QString sql = "SELECT COUNT(*) FROM " + query_.table + " WHERE " + where.text;
    return static_cast<int>(connection_.Scalar(sql, where.params).Int());
}

int RowSource::CountRows() const {
    // Kept counts know the business and the part but no filter. A query with a `countedPrefix`
    // must fix BAN, which is read here.
    if (query_.countedPrefix && filter_.IsEmpty()) {
        return static_cast<int>(
            KeptCountOf(connection_, query_.table, query_.fixed.Text("BAN"), *query_.countedPrefix));
    }
    return CountWhere(Where(filter_));
}

void RowSource::Recount() {
    count_ = CountRows();
    DropPages();
}

void RowSource::AdjustCount(int change) {
    // Counting again is cheap here; a long list without kept counts is adjusted by arithmetic. A
    // change of 0 still drops the pages, since an updated row may have moved.
    if (count_ <= kShortList || (query_.countedPrefix && filter_.IsEmpty())) {
        Recount();
    } else {
        count_ += change;
        DropPages();
    }
}

void RowSource::DropPages() {
    pages_.clear();
    version_ = NextVersion();
}

const platform::SqlRows& RowSource::Page(int number) {
    if (const auto kept = pages_.find(number); kept != pages_.end()) {
        return kept->second;
    }
    // With 1050 rows, page 9 has 900 rows before it and 50 after. It is read backwards, skipping
    // 50 and taking 100, and then reversed.
    const int before = number * kPageSize;
    const int size = std::min(kPageSize, count_ - before);
    const int after = count_ - before - size;
    // Skipped rows cost time too, so come from the nearer end.
    const bool descending = after < before;

    const SqlCondition where = Where(filter_);
    // FIRST and SKIP stand ahead of the condition in the statement, so their values are bound
    // first.
    platform::SqlParams params{size, descending ? after : before};
    AddParams(params, where.params);
    platform::SqlRows rows = connection_.Query(
        "SELECT FIRST (?) SKIP (?) * FROM " + query_.table + " WHERE " + where.text + OrderBy(descending),
        params);
    if (descending) {
        std::ranges::reverse(rows);
    }
    if (pages_.size() >= kMaxPages) {
        pages_.clear();
    }
    return pages_[number] = std::move(rows);
}

QString RowSource::OrderBy(bool descending) const {
    // The row's address breaks the ties of a table without a key. It also makes the engine sort, which for a
    // few rows among many is quicker than walking the index.
    const QStringList columns =
        keyless_ || count_ <= kShortList ? order_ + QStringList{"RDB$DB_KEY"} : order_;
    // The direction is repeated for each column; DESC after the last one alone would not reverse
    // the list.
    const QString direction = descending ? " DESC" : "";
    return " ORDER BY " + columns.join(direction + ", ") + direction;
}

SqlCondition RowSource::WhereRow(const SqlRow& row, const SqlRow& filter) const {
    SqlCondition where = Where(filter);
    AddEqualities(where, row.Select(key_));
    return where;
}

std::optional<SqlRow> RowSource::Stored(const SqlRow& row) const {
    const SqlCondition where = WhereRow(row, filter_);
    return connection_.First("SELECT * FROM " + query_.table + " WHERE " + where.text, where.params);
}

int RowSource::CountAfter(const SqlRow& stored) const {
    // From the last column to the first: later in this column, or equal in it and later in the rest.
    SqlCondition later{"1 = 0"};
    // For order D, S and a row with 5, 7 this builds "D >= 5 AND (D > 5 OR (S >= 7 AND (S > 7 OR
    // (1 = 0))))". Without the ">=", a row with D = 4 and S = 8 would count as later.
    for (const QString& column : QStringList(order_.crbegin(), order_.crend())) {
        const platform::SqlValue& value = stored.Value(column);
        if (value.IsNull()) {  // NULL sorts first.
            later.text = QString("%1 IS NOT NULL OR (%2)").arg(column, later.text);
        } else {
            later.text = QString("%1 >= ? AND (%1 > ? OR (%2))").arg(column, later.text);
            // Each step wraps the text built so far, so its two values go in front: 5, 5, 7, 7 in
            // that example.
            later.params.insert(later.params.begin(), 2, value);
        }
    }
    SqlCondition where = Where(filter_);
    where.text += " AND (" + later.text + ")";
    AddParams(where.params, later.params);
    // Walked down the index of the list's order, from the end to the row: otherwise the engine may choose an
    // index of the restriction and visit every row of the business.
    platform::SqlParams params{count_};
    AddParams(params, where.params);
    const QString walk =
        "SELECT FIRST (?) 1 AS LATER FROM " + query_.table + " WHERE " + where.text + OrderBy(true);
    return static_cast<int>(connection_.Scalar("SELECT COUNT(*) FROM (" + walk + ")", params).Int());
}

void RowSource::Follow(const std::optional<SqlRow>& stored) {
    if (!stored || count_ == 0) {
        MoveTo(index_);
        return;
    }
    const SqlRow* last = At(count_ - 1);
    // With 1000 rows and 40 after the stored one, the index is 959. The last row is compared
    // first, which spares the counting query. The lower bound covers a count that no longer
    // matches the table.
    index_ = last && *last == *stored ? count_ - 1 : std::max(count_ - 1 - CountAfter(*stored), 0);
    // Without a key, rows may tie in the order: that was the place of the last of them.
    while (keyless_ && index_ > 0 && At(index_) && *At(index_) != *stored) {
        --index_;
    }
    current_ = *stored;
}

void RowSource::Stamp(SqlRow& row) const {
    // Fixed values replace whatever the row held, so a saved row cannot leave the list's
    // restriction, and the caller sees them in its own row.
    for (const QString& name : query_.fixed.Names()) {
        row.Set(name, query_.fixed.Value(name));
    }
}

void RowSource::ChangeCurrent(const QString& statement, platform::SqlParams params) {
    // The row is found by the key it had when it was read, so an update may change the key itself.
    // The filter is left out, as it does not identify the row.
    const SqlCondition where = WhereRow(current_, {});
    AddParams(params, where.params);
    // Twins in a table without a key are changed one at a time.
    if (index_ < 0 || connection_.Execute(statement + " WHERE " + where.text + " ROWS 1", params) != 1) {
        throw platform::Error("此筆資料已被其他作業異動或刪除，請重新查詢。");
    }
}

}  // namespace database
