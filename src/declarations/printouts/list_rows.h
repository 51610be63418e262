#pragma once

#include <optional>
#include <span>

#include "platform/sql.h"

namespace declarations {

/// A database row as one line of a printed list.
struct ListRow : platform::SqlRow {
    /// The running number printed beside it.
    size_t number = 0;
    bool startsPage = false;
};

using ListRows = std::vector<ListRow>;

/// The rows, numbered from 1.
ListRows Numbered(platform::SqlRows rows);

int64_t SumOf(std::span<const ListRow> rows, const char* column,
              const std::function<bool(const ListRow&)>& counts = {});

/// The days on which rows were keyed in, as YYYMMDD. An empty end is open.
struct EntryDates {
    QString from;
    QString to;
};

/// The rows of one business in a table of the period database.
class ListQuery {
public:
    /// Lists of this many rows take long enough to read that the wait window shows how far the reading is.
    static constexpr int64_t kRowsWorthAWait = 20'000;
    /// What the wait window says while a printout is read and laid out.
    static constexpr char kReadingText[] = "報表資料讀取中，請稍候...";
    static constexpr char kStoppedText[] = "報表資料讀取已中斷。";

    ListQuery(const QString& table, const QString& ban, const EntryDates& dates = {});

    ListQuery& Where(const QString& condition, const platform::SqlParams& values = {});
    /// Read under the wait window, whose 取消 stops the reading of a long list with `common::EQavCancel`.
    ListRows OrderedBy(const QString& columns) const;

private:
    QString from_;  ///< The statement after its SELECT list.
    platform::SqlParams params_;
};

/// One way to sort a list.
struct SortChoice {
    QString caption;
    QString columns;
};

QStringList CaptionsOf(const std::vector<SortChoice>& choices);

}  // namespace declarations
