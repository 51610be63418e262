#pragma once

#include <QByteArrayView>

#include "platform/sql_row.h"

namespace converters {

/// All rows of a Paradox table's file, with the column names in upper case and texts read as CP950. Columns
/// other than texts and numbers are left out. Throws when it is no such table, is damaged or has a password.
platform::SqlRows ParseParadoxTable(QByteArrayView file);

}  // namespace converters
