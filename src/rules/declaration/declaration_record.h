#pragma once

#include <optional>

#include "components/record_file.h"
#include "rules/declaration/boxes.h"

// The lines of a declaration file.
namespace rules {

/// The amounts of a declaration record, or of a receipt. Throws `ERtnIniErr` for a field that is no number.
Columns LoadDeclarationColumns(const components::Record& record);

FormKind FormKindOf(const components::Record& record);

/// Files from before July 2013 lack the six boxes of foreign services. Asks, for each such record, whether
/// to convert it, and gives the file with those boxes in zoned form; nothing when the user refuses.
/// The file on disk stays as it is.
std::optional<components::RecordFile> ConvertDeclFileForeignService(const components::RecordFile& file);

}  // namespace rules
