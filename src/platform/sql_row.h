#pragma once

#include <QAnyStringView>
#include <QStringList>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

/// One value on its way to or from a database: NULL, a whole number, a fraction or a text.
/// `SqlValue{}` and `std::nullopt` are NULL; an empty or default-made QString is the empty text.
class SqlValue {
public:
    using Variant = std::variant<std::monostate, int64_t, double, QString>;

    SqlValue() = default;
    SqlValue(std::nullopt_t) {}
    SqlValue(QString text) : value_(std::move(text)) {}
    SqlValue(QStringView text) : value_(text.toString()) {}
    SqlValue(const char* text) : value_(QString::fromUtf8(text)) {}
    SqlValue(QChar character) : value_(QString(character)) {}
    SqlValue(char) = delete;  // It would be stored as its code.
    SqlValue(double number) : value_(number) {}
    template <std::integral Number>
    SqlValue(Number number) : value_(static_cast<int64_t>(number)) {}
    template <typename T>
    SqlValue(const std::optional<T>& value) : SqlValue(value ? SqlValue(*value) : SqlValue()) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }

    /// NULL gives "", a number its plain digits.
    QString Text() const;

    /// NULL and a blank text give 0. A fraction is rounded. Throws `Error` for a text that is no number.
    int64_t Int() const;

    /// Like `Int`, for the few columns that hold fractions.
    double Real() const;

    const Variant& Raw() const { return value_; }

    /// Equal in kind and value: 5 is not "5", and NULL is not "".
    bool operator==(const SqlValue& other) const = default;

private:
    Variant value_;
};

/// Values by column name (upper case, as the database gives them): a row read, or a row to write.
///
///     SqlRow row{{"BAN", ban}, {"SALE_AMT_N12", 1000}};
///
/// Reading a column that the row lacks throws `Error`, so that a misspelt name is not read as 0.
class SqlRow {
public:
    SqlRow() = default;
    SqlRow(std::initializer_list<std::pair<QString, SqlValue>> columns);
    SqlRow(QStringList names, std::vector<SqlValue> values);

    const SqlValue& Value(QAnyStringView column) const;
    QString Text(QAnyStringView column) const { return Value(column).Text(); }
    int64_t Int(QAnyStringView column) const { return Value(column).Int(); }
    double Real(QAnyStringView column) const { return Value(column).Real(); }
    bool IsNull(QAnyStringView column) const { return Value(column).IsNull(); }
    bool Has(QAnyStringView column) const { return IndexOf(column) >= 0; }

    /// Replaces the column's value, or adds the column.
    void Set(QAnyStringView column, SqlValue value);
    void Remove(QAnyStringView column);

    /// A row of just these columns, for instance the key of this one.
    SqlRow Select(const QStringList& columns) const;

    const QStringList& Names() const { return names_; }
    const std::vector<SqlValue>& Values() const { return values_; }
    bool IsEmpty() const { return values_.empty(); }

    bool operator==(const SqlRow& other) const = default;

private:
    qsizetype IndexOf(QAnyStringView column) const;

    QStringList names_;  // Shared by all rows of one result.
    std::vector<SqlValue> values_;
};

using SqlRows = std::vector<SqlRow>;

}  // namespace platform
