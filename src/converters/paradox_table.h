#pragma once

#include <QStringList>

#include "platform/sql_row.h"

namespace converters {

/// All rows of a Paradox table, with the column names in upper case and texts read as CP950. Columns other
/// than texts and numbers are left out. Throws when the file is no such table.
platform::SqlRows ReadParadoxTable(const QString& path);

}  // namespace converters
