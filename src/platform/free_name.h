#pragma once

#include <QString>

namespace platform {

/// `stem` + `ending`, or where a file of that name is there already, the first of `stem` + "_2" + `ending`,
/// `stem` + "_3" + `ending` and so on that is free: a name that setting a file aside takes no earlier one's.
QString FreeName(const QString& stem, const QString& ending = {});

}  // namespace platform
