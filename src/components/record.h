#pragma once

#include <QStringList>
#include <vector>

#include "components/parsing_field.h"
#include "components/record_layout.h"

namespace components {

/// One line, read through a layout. Fields that a short line lacks read as empty.
///
///     record[invoice::SALE_AMT_N12].AsInteger()   // by constant: no search, no copy
///     record["BAN"].AsString()                    // by name: throws for an unknown one
class Record {
public:
    /// A view of `line`, which must outlive it. For a fixed-width layout this costs next to nothing.
    Record(const RecordLayout& layout, QStringView line) : layout_(layout), line_(line) {
        if (layout.IsDelimited()) {
            SplitColumns();
        }
    }
    /// Keeps `line` alive by itself.
    Record(const RecordLayout& layout, const QString& line) : Record(layout, QStringView(line)) {
        ownLine_ = line;
    }

    const RecordLayout& Layout() const { return layout_; }
    /// The whole line without its line end.
    QStringView PlainText() const { return line_; }
    /// How many columns a "|"-separated line really has.
    int ColumnCount() const { return static_cast<int>(columns_.size()); }

    /// `def` must be a field of this record's layout.
    TParsingField operator[](const TParsingFieldDef& def) const {
        if (layout_.IsDelimited()) {
            return {def, def.Index < ColumnCount() ? columns_[def.Index] : QStringView()};
        }
        return {def, line_.mid(def.StartPos, def.Size)};
    }
    TParsingField operator[](QAnyStringView name) const { return FieldByName(name); }
    TParsingField FieldByName(QAnyStringView name) const { return (*this)[layout_.FieldByName(name)]; }
    TParsingField FieldByNumber(int number) const { return (*this)[layout_.FieldByNumber(number)]; }

    /// True when every field is.
    bool IsNull() const;

private:
    void SplitColumns();

    RecordLayout layout_;
    QStringView line_;
    std::vector<QStringView> columns_;
    // Implicitly shared and never changed, so the views above stay valid in a copy of the record.
    QString ownLine_;
    QStringList unquotedColumns_;
};

}  // namespace components
