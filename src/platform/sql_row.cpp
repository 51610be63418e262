/*
 * Converts database values between text, whole numbers and fractions, and finds the values of a
 * row by column name. A row is two parallel lists, so one index means the same column in both, and
 * whatever changes one list changes the other. Lookups by name go through `IndexOf`; on a miss,
 * reading throws, `Set` appends and `Remove` does nothing.
 */
#include "platform/sql_row.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "platform/error.h"
#include "platform/excerpt.h"

namespace platform {
namespace {

double ParseNumber(const QString& text) {
    if (text.trimmed().isEmpty()) {
        return 0;
    }
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number)) {
        throw Error(QString("「%1」不是數字").arg(Excerpt(text)));
    }
    return number;
}

char16_t CodeUnit(QChar character) {
    return character.unicode();
}

char16_t CodeUnit(char character) {
    // A plain char may be signed: byte 0xE9 would then widen to 0xFFE9 instead of 0x00E9.
    return static_cast<unsigned char>(character);
}

}  // namespace

QString SqlValue::Text() const {
    if (const auto* text = std::get_if<QString>(&value_)) {
        return *text;
    }
    if (const auto* whole = std::get_if<int64_t>(&value_)) {
        return QString::number(*whole);
    }
    if (const auto* fraction = std::get_if<double>(&value_)) {
        // The fewest digits that read back as the same double, and no exponent: 0.1 gives "0.1".
        return QString::number(*fraction, 'f', QLocale::FloatingPointShortest);
    }
    return {};
}

int64_t SqlValue::Int() const {
    if (const auto* whole = std::get_if<int64_t>(&value_)) {
        return *whole;
    }
    if (const auto* text = std::get_if<QString>(&value_)) {
        bool ok = false;
        // Tried before the detour through double, which is exact only up to 2^53:
        // "9007199254740993" would come back ending in 2.
        const int64_t whole = text->toLongLong(&ok);
        if (ok) {
            return whole;
        }
    }
    // Halves round away from zero: "2.5" is no whole number, so it arrives here and gives 3, and
    // -2.5 gives -3.
    return std::llround(Real());
}

double SqlValue::Real() const {
    if (const auto* fraction = std::get_if<double>(&value_)) {
        return *fraction;
    }
    if (const auto* whole = std::get_if<int64_t>(&value_)) {
        return static_cast<double>(*whole);
    }
    // Only text and NULL get this far; NULL has the text "" and so becomes 0.
    return ParseNumber(Text());
}

SqlRow::SqlRow(std::initializer_list<std::pair<QString, SqlValue>> columns) {
    names_.reserve(std::ssize(columns));
    values_.reserve(columns.size());
    for (const auto& [name, value] : columns) {
        names_.append(name);
        values_.push_back(value);
    }
}

SqlRow::SqlRow(QStringList names, std::vector<SqlValue> values)
    : names_(std::move(names)), values_(std::move(values)) {
    Q_ASSERT(names_.size() == std::ssize(values_));
}

const SqlValue& SqlRow::Value(QAnyStringView column) const {
    const qsizetype index = IndexOf(column);
    if (index < 0) {
        throw Error("The row has no column " + column.toString());
    }
    // The reference points into `values_`, so a later `Set` or `Remove` on this row can invalidate
    // it.
    return values_[index];
}

void SqlRow::Set(QAnyStringView column, SqlValue value) {
    const qsizetype index = IndexOf(column);
    if (index >= 0) {
        // The column keeps its place in the order; only a new one goes to the end.
        values_[index] = std::move(value);
        return;
    }
    names_.append(column.toString());
    values_.push_back(std::move(value));
}

void SqlRow::Remove(QAnyStringView column) {
    const qsizetype index = IndexOf(column);
    if (index >= 0) {
        names_.removeAt(index);
        values_.erase(values_.begin() + index);
    }
}

SqlRow SqlRow::Select(const QStringList& columns) const {
    std::vector<SqlValue> values;
    values.reserve(columns.size());
    for (const QString& column : columns) {
        // Keeps the order asked for, and throws for a column that this row lacks.
        values.push_back(Value(column));
    }
    return {columns, std::move(values)};
}

qsizetype SqlRow::IndexOf(QAnyStringView column) const {
    // Column names are ASCII, so they can be compared unit by unit whatever the view's encoding.
    return column.visit([this](auto wanted) -> qsizetype {
        // The match is case-sensitive, and of two equal names the first is found.
        const auto found = std::find_if(names_.begin(), names_.end(), [wanted](const QString& name) {
            return name.size() == wanted.size() &&
                   std::equal(name.begin(), name.end(), wanted.begin(),
                              [](QChar left, auto right) { return left.unicode() == CodeUnit(right); });
        });
        return found == names_.end() ? -1 : found - names_.begin();
    });
}

}  // namespace platform
