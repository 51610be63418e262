#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

#include "components/record_layout.h"

namespace components {

/// Currency values are whole numbers of ten-thousandths.
inline constexpr int64_t kCurrencyScale = 10'000;

/// The value of one field in one record: a view of the record's text, valid as long as that text.
class TParsingField {
public:
    TParsingField(const TParsingFieldDef& def, QStringView text) : def_(&def), text_(text) {}

    const TParsingFieldDef& FieldDef() const { return *def_; }

    /// The text as it stands in the line, padding included. Copies nothing.
    QStringView PlainText() const { return text_; }
    /// The same without surrounding blanks. Copies nothing.
    QStringView Trimmed() const { return text_.trimmed(); }

    /// The text without enclosing double quotes and fill characters. Numbers get their sign and decimal
    /// point, and read "0" when empty.
    QString AsString() const;

    /// The whole number; 0 when the text is none. A field with a codec (zoned amounts) is read by it, and
    /// throws as it does.
    int64_t AsInteger() const;
    /// The same, but a text that is no whole number gives nothing and never throws. A blank reads 0.
    std::optional<int64_t> ToInteger() const;

    /// These read 0, false or a null date when the text does not convert.
    double AsFloat() const;
    int64_t AsCurrency() const;
    bool AsBoolean() const;
    QDateTime AsDateTime() const;
    /// The value in the type that the field's kind suggests.
    QVariant Value() const;

    bool IsNull() const { return def_->Size == 0 || AsString().isEmpty(); }
    /// Whether `value` (the field's own when empty) matches the field's `MatchPattern`, if it has one.
    bool IsRegExMatch(const QString& value = {}) const;

private:
    QStringView WithoutQuotesAndFill() const;

    const TParsingFieldDef* def_;
    QStringView text_;
};

/// A decimal number as a file holds it: exactly `Percision` decimals (cut, not rounded) and no point.
/// A text without a point is taken to be in that form already.
QString StoredDigits(const TParsingFieldDef& def, QStringView text);

}  // namespace components
