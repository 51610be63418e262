/*
 * Small builders that keep the table lists short, each returning a column group by value.
 */
#include "database/schema/definition.h"

namespace database {

using Type = platform::SqlColumn::Type;

Columns Text(const QString& names, int characters) {
    return {.names = names, .type = Type::Text, .size = characters};
}

// More than nine digits, so the column becomes NUMERIC(18, 0).
Columns Number(const QString& names) {
    return {.names = names, .type = Type::Integer, .size = 18};
}

// Nine digits still fit the engine's INTEGER.
Columns Integer(const QString& names) {
    return {.names = names, .type = Type::Integer, .size = 9};
}

Columns Real(const QString& names) {
    return {.names = names, .type = Type::Real};
}

// Takes a copy, so wrappers can be nested around any group.
Columns Required(Columns columns) {
    columns.required = true;
    return columns;
}

Columns Defaulted(Columns columns, const QString& text) {
    columns.defaultText = text;
    return columns;
}

}  // namespace database
