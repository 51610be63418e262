#pragma once

#include "annex/store.h"

namespace annex {

/// The category's declared file in `folder`.
QString DeclaredFile(const Index& index, const QString& folder);

/// Whether `content`, read from `path`, is the file that went up with the last filing. A mismatch is logged.
bool CheckDeclarationFileCrc(const Index& index, const QString& path, const QByteArray& content,
                             bool showMessages);

/// Fills an empty index from the declared file in `folder`, all or nothing. False, after a message, when that
/// is not the file of the last filing upload. Throws for a file that cannot be read.
bool LoadIndex(const Index& index, const QString& folder);

}  // namespace annex
