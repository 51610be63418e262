#pragma once

#include <QStringList>
#include <optional>
#include <vector>

#include "platform/sql.h"

// The one description of the three databases. It creates new ones and upgrades old ones: to add a column,
// a table or an index, add it to the tables beside this file and do nothing else.
namespace database {

/// Columns of one type.
struct Columns {
    QString names;  ///< Separated by blanks.
    platform::SqlColumn::Type type = platform::SqlColumn::Type::Text;
    int size = 0;  ///< Characters or digits.
    bool required = false;
    std::optional<QString> defaultText;
};

Columns Text(const QString& names, int characters);
/// Amounts and counts: whole numbers of up to 18 digits.
Columns Number(const QString& names);
Columns Integer(const QString& names);
Columns Real(const QString& names);
Columns Required(Columns columns);
Columns Defaulted(Columns columns, const QString& text);

/// A column in which an earlier release parked the values of another while it widened that one.
struct Leftover {
    QString column;
    QString copyOf;
};

/// An update for rows of earlier releases. Once it has run, no row may meet its condition.
struct Repair {
    QString assignment;
    QString condition;
};

struct Table {
    QString name;
    QStringList key;  ///< The primary key, named "PK_" + name. Its columns are never NULL.
    std::vector<Columns> columns;
    QStringList indexes;  ///< Column lists. They are named by position, so add new ones at the end.
    /// The columns by which an entry screen lists a long table. It reads from either end, so they get an
    /// ascending and a descending index.
    QString listOrder;
    /// Such a table has its rows counted by the database as they are written: for each business and each
    /// first character of this column (e.g. the side of a voucher), or for each business when it is empty.
    QString countedBy;
    /// A column whose sum is kept with each count, for a screen that shows the total of a long list.
    QString summed;
    /// Column lists, named by position too. The engine finds a largest value only in a descending index.
    QStringList descendingIndexes;
    bool keepsAnyKey = false;  ///< A primary key that is already there stays, whatever it is.
    std::vector<Leftover> leftovers;
    std::vector<Repair> repairs;
};

using Schema = std::vector<Table>;

Schema CodeSchema();
Schema MainSchema();
Schema PeriodSchema();

}  // namespace database
