/*
 * Reads the rows of one business for a printed list and numbers them. A ListQuery gathers
 * conditions and their values side by side, and OrderedBy uses the same text and values first to
 * count and then to read.
 */
#include "declarations/printouts/list_rows.h"

#include "common/exceptions.h"
#include "database/data_module.h"
#include "platform/progress.h"

namespace declarations {

ListRows Numbered(platform::SqlRows rows) {
    ListRows numbered;
    numbered.reserve(rows.size());
    for (platform::SqlRow& row : rows) {
        // The size is taken before the row is added, so the first gets 1.
        numbered.push_back({std::move(row), numbered.size() + 1});
    }
    return numbered;
}

int64_t SumOf(std::span<const ListRow> rows, const char* column,
              const std::function<bool(const ListRow&)>& counts) {
    int64_t sum = 0;
    for (const ListRow& row : rows) {
        // Without a `counts` function, each row is added.
        if (!counts || counts(row)) {
            sum += row.Int(column);
        }
    }
    return sum;
}

ListQuery::ListQuery(const QString& table, const QString& ban, const EntryDates& dates)
    : from_("FROM " + table + " WHERE BAN = ?"), params_{ban} {
    if (!dates.from.isEmpty()) {
        Where("CREATE_DATE >= ?", {dates.from});
    }
    if (!dates.to.isEmpty()) {
        // Both ends are inclusive, so equal dates select a single day.
        Where("CREATE_DATE <= ?", {dates.to});
    }
}

ListQuery& ListQuery::Where(const QString& condition, const platform::SqlParams& values) {
    // The brackets keep an OR inside one condition from undoing the others, including the one on
    // BAN.
    from_ += " AND (" + condition + ")";
    // Values must follow the order of the question marks in `from_`, so both grow only at the end.
    params_.insert(params_.end(), values.begin(), values.end());
    return *this;
}

ListRows ListQuery::OrderedBy(const QString& columns) const {
    platform::SqlConnection& db = database::dmQAV().dbQavWin;
    const QString select = "SELECT * " + from_ + " ORDER BY " + columns;
    bool stopped = false;
    // Up before the engine is asked anything: counting a long list takes a while, and sorting it longer.
    platform::Progress progress({.text = kReadingText, .onCancel = [&stopped] { stopped = true; }});
    const int64_t count = db.Scalar("SELECT COUNT(*) " + from_, params_).Int();
    // A short list is read without a row callback, so Cancel has no effect on it.
    if (count < kRowsWorthAWait) {
        return Numbered(db.Query(select, params_));
    }
    progress.Restart(kReadingText, count);
    return Numbered(db.Query(select, params_, [&](size_t rows) {
        progress.SetPosition(static_cast<int64_t>(rows));
        // A Cancel pressed during the count is noticed here too, at the first report of rows. The
        // exception leaves the query, so no partial list is returned.
        if (stopped) {
            throw common::EQavCancel(kStoppedText);
        }
    }));
}

QStringList CaptionsOf(const std::vector<SortChoice>& choices) {
    QStringList captions;
    for (const SortChoice& choice : choices) {
        captions << choice.caption;
    }
    return captions;
}

}  // namespace declarations
