#pragma once

#include "platform/system_info.h"

// Since 20 August 2018 the filing service refuses the encryption that old releases of Windows offer.
namespace database {

/// Whether `system` is one of those releases.
bool FnIfSpecificOS(const QString& system = platform::GetOSVersionWmi(0));

/// True from 08:01 of that day on.
bool FnOverDay20180820AM08();

/// Warns the user of such a release. True when it is too late for it, and an upload must not be started.
bool FnChkOSandIfOverDay20180820AM08(const QString& system = platform::GetOSVersionWmi(0));

}  // namespace database
