#pragma once

#include <QString>

namespace installer {

/// Puts QavDesk, QavAudit and QavAnnex of `folder` into the desktop's application menu of this user,
/// replacing the entries that an earlier installation, of this folder or another, wrote there.
void WriteMenuEntries(const QString& folder);

}  // namespace installer
