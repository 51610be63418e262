#pragma once

#include "database/schema/definition.h"

// A database that a program has brought up to its schema keeps a mark of that schema, so that the next start
// of that program need not read the catalog again to find nothing to do. Any change of the database's tables,
// indexes or triggers withdraws the mark in the same transaction, whoever makes it: a trigger of the database
// deletes it before every such statement. The engine runs that trigger in every attachment made after it, so
// it is made while no other program has the database open. What depends on rows (repairs, the measures of
// indexes) is looked at whatever the mark says, and so is an index that is off.
namespace database {

/// What the schema's tables hold, and how they are checked, as a short text.
QString SchemaMark(const Schema& schema);

/// The mark that the database keeps; empty when it keeps none.
QString StoredSchemaMark(platform::SqlConnection& db);

/// Keeps `mark` in the database, with the table and the trigger that the mark needs, once the schema has been
/// applied in full.
void StoreSchemaMark(platform::SqlConnection& db, const QString& mark, bool hasMarkTable);

/// Puts the mark back in the transaction of a statement that withdrew it but changed no table, such as the
/// measuring of an index.
void RenewSchemaMark(platform::SqlConnection& db, const QString& mark);

/// The table that holds the mark.
inline constexpr char kSchemaMarkTable[] = "QAVDB_SCHEMA_MARK";

}  // namespace database
