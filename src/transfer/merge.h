#pragma once

#include <QStringList>

namespace transfer {

/// Writes the lines of the UTF-8 `sources`, one file after the other, into the new file `target`, and tells
/// the user the result. An existing target is refused; a failure leaves no target behind.
void MergeFiles(const QStringList& sources, const QString& target);

}  // namespace transfer
