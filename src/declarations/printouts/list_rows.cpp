#include "declarations/printouts/list_rows.h"

#include "database/data_module.h"

namespace declarations {

ListRows Numbered(platform::SqlRows rows) {
    ListRows numbered;
    numbered.reserve(rows.size());
    for (platform::SqlRow& row : rows) {
        numbered.push_back({std::move(row), numbered.size() + 1});
    }
    return numbered;
}

int64_t SumOf(std::span<const ListRow> rows, const char* column,
              const std::function<bool(const ListRow&)>& counts) {
    int64_t sum = 0;
    for (const ListRow& row : rows) {
        if (!counts || counts(row)) {
            sum += row.Int(column);
        }
    }
    return sum;
}

ListQuery::ListQuery(const QString& table, const QString& ban, const EntryDates& dates)
    : sql_("SELECT * FROM " + table + " WHERE BAN = ?"), params_{ban} {
    if (!dates.from.isEmpty()) {
        Where("CREATE_DATE >= ?", {dates.from});
    }
    if (!dates.to.isEmpty()) {
        Where("CREATE_DATE <= ?", {dates.to});
    }
}

ListQuery& ListQuery::Where(const QString& condition, const platform::SqlParams& values) {
    sql_ += " AND (" + condition + ")";
    params_.insert(params_.end(), values.begin(), values.end());
    return *this;
}

ListRows ListQuery::OrderedBy(const QString& columns) const {
    return Numbered(database::dmQAV().dbQavWin.Query(sql_ + " ORDER BY " + columns, params_));
}

QStringList CaptionsOf(const std::vector<SortChoice>& choices) {
    QStringList captions;
    for (const SortChoice& choice : choices) {
        captions << choice.caption;
    }
    return captions;
}

}  // namespace declarations
