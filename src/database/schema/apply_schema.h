#pragma once

#include "database/schema/definition.h"

namespace database {

/// Creates the tables that the database lacks and gives the others their missing columns, widths, keys and
/// indexes. No row is lost. Each step is complete in itself and is taken only when needed, so an interrupted
/// run is finished by the next one. A database that is up to date gets the mark of the schema, and a run on a
/// marked one looks only at what depends on its rows and writes nothing more.
///
/// A table whose rows clash under its new key keeps the key that it has. The names of such tables are
/// returned.
QStringList ApplySchema(platform::SqlConnection& db, const Schema& schema);

}  // namespace database
