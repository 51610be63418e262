#pragma once

#include "annex/store.h"

namespace annex {

/// The category's declared file in `folder`.
QString DeclaredFile(const Index& index, const QString& folder);

/// Whether `content`, read from `path`, is the file that went up with the last filing. A mismatch is logged.
bool CheckDeclarationFileCrc(const Index& index, const QString& path, const QByteArray& content,
                             bool showMessages);

/// Puts the declared file in `folder` in the place of the category's index, all or nothing. The file is
/// checked and read first: when it is not the file of the last filing upload or one of its records is
/// wrong (false, after a message), or it cannot be read (it throws), the index keeps its rows and their
/// attachments.
bool LoadIndex(const Index& index, const QString& folder);

}  // namespace annex
