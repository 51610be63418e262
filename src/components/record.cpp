#include "components/record.h"

#include "components/delimited_text.h"

namespace components {

bool Record::IsNull() const {
    const auto fields = layout_.FieldDefs();
    return std::all_of(fields.begin(), fields.end(),
                       [this](const auto& def) { return (*this)[def].IsNull(); });
}

void Record::SplitColumns() {
    if (line_.contains(u'"')) {
        unquotedColumns_ = SplitDelimited(line_, kColumnSeparator);
        columns_.assign(unquotedColumns_.cbegin(), unquotedColumns_.cend());
        return;
    }
    columns_.reserve(layout_.FieldCount());
    for (const QStringView column : line_.tokenize(kColumnSeparator)) {
        columns_.push_back(column);
    }
}

}  // namespace components
