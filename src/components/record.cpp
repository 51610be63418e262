#include "components/record.h"

#include "components/delimited_text.h"

namespace components {

bool Record::IsNull() const {
    const auto fields = layout_.FieldDefs();
    return std::all_of(fields.begin(), fields.end(),
                       [this](const auto& def) { return (*this)[def].IsNull(); });
}

void Record::SplitColumns() {
    columns_.reserve(layout_.FieldCount());
    for (const QStringView column : line_.tokenize(kColumnSeparator)) {
        columns_.push_back(column);
    }
    if (!line_.contains(u'"')) {
        return;
    }
    if (ColumnCount() == layout_.FieldCount()) {
        // Every separator is a real one: stray quotes in two free texts must not join their columns.
        for (const QStringView column : columns_) {
            unquotedColumns_ << SplitDelimited(column, kColumnSeparator);
        }
    } else {
        unquotedColumns_ = SplitDelimited(line_, kColumnSeparator);
    }
    columns_.assign(unquotedColumns_.cbegin(), unquotedColumns_.cend());
}

}  // namespace components
