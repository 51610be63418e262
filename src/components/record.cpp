#include "components/record.h"

#include "components/delimited_text.h"

namespace components {

bool Record::IsNull() const {
    const auto fields = layout_.FieldDefs();
    return std::all_of(fields.begin(), fields.end(),
                       [this](const auto& def) { return (*this)[def].IsNull(); });
}

void Record::SplitColumns() {
    // One pass over the characters: files of many thousand lines are split several times over.
    columns_.reserve(layout_.FieldCount());
    const char16_t* const begin = line_.utf16();
    const char16_t* const end = begin + line_.size();
    const char16_t* start = begin;
    bool quoted = false;
    for (const char16_t* at = begin; at != end; ++at) {
        if (*at == kColumnSeparator) {
            columns_.emplace_back(start, at);
            start = at + 1;
        }
        quoted = quoted || *at == u'"';
    }
    columns_.emplace_back(start, end);
    if (!quoted) {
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
