#pragma once

#include <QStringList>

namespace annex {

/// For handing attachments in on a medium: writes each business's attached files and index files into a
/// folder of its own below `destination`. A business that fails is reported, gets no index file, and makes
/// the result false; the others are still written.
bool WriteMediaFiles(const QStringList& bans, const QString& destination);

}  // namespace annex
