#pragma once

#include <QStringList>

#include "components/record.h"

// Dumps for looking into an audit by hand. No step writes them.
namespace audit {

/// Replaces the file by these lines, in the ANSI code page.
void WriteBigSortFile(const QStringList& slSort, const QString& fileName);

/// The record as a line of `target`, field by field, with its zoned amounts as plain numbers.
QString WriteErrFile(const components::Record& record, const components::RecordLayout& target);

}  // namespace audit
