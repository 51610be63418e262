#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

#include "components/record.h"

namespace components {

/// Builds one line of a layout from values.
///
///     QString line = RecordBuilder(kLayout).Set("BAN", ban).Set("SALE_AMT", 1500).Line();
///
/// Values are kept as given and padded only by `Line`; an over-long one is written whole. A field that is
/// never set is blank, or zero when it is a number.
class RecordBuilder {
public:
    explicit RecordBuilder(const RecordLayout& layout);
    /// Starts from the values of an existing record.
    explicit RecordBuilder(const Record& record);

    RecordBuilder& Set(const TParsingFieldDef& def, QString text);
    /// Plain digits, or the notation of the field's codec (zoned amounts).
    RecordBuilder& Set(const TParsingFieldDef& def, int64_t number);
    /// Converts `value` by the field's kind.
    RecordBuilder& SetValue(const TParsingFieldDef& def, const QVariant& value);

    /// By name; an unknown one throws.
    RecordBuilder& Set(QAnyStringView name, QString text) {
        return Set(layout_.FieldByName(name), std::move(text));
    }
    RecordBuilder& Set(QAnyStringView name, int64_t number) { return Set(layout_.FieldByName(name), number); }

    const RecordLayout& Layout() const { return layout_; }

    /// The value set so far, valid until it is set again.
    TParsingField operator[](const TParsingFieldDef& def) const { return {def, values_[def.Index]}; }
    TParsingField operator[](QAnyStringView name) const { return (*this)[layout_.FieldByName(name)]; }

    /// Forgets all values, to build the next line.
    void Clear();

    /// The line without its line end. No value can break it: a line break becomes a blank and, in a
    /// "|"-separated line, a "|" becomes a full-width one.
    QString Line() const;

private:
    void AppendPadded(QString& line, const TParsingFieldDef& def, QStringView value) const;
    void AppendField(QString& line, const TParsingFieldDef& def) const;

    RecordLayout layout_;
    std::vector<QString> values_;
};

}  // namespace components
