#pragma once

#include <QStringList>

namespace audit {

/// Lists the businesses that use the registration number of an abolished tax office, and shows the
/// announcement about it. Nothing happens for an empty list.
void ShowAbolishedOfficeNotice(const QStringList& bans);

}  // namespace audit
