#pragma once

#include <vector>

#include "platform/sql.h"
#include "widgets/form/field.h"

// The entries of code boxes, read from the code database.
namespace widgets {

/// The list of one kind of QAVDB1_CODE, such as "CT" for the counties.
std::vector<CodeEntry> CodesOfKind(const QString& kind);

/// The rows of any statement: its first column is the code, its last the name.
std::vector<CodeEntry> QueryCodes(const QString& sql, const platform::SqlParams& params = {});

/// The name of a code; empty when it is not listed.
QString NameOfCode(const std::vector<CodeEntry>& codes, const QString& id);

}  // namespace widgets
