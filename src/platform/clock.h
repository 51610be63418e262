#pragma once

#include <QDateTime>
#include <optional>

namespace platform {

/// The local date and time. Everything that needs "now" asks here, so that tests can fix it.
QDateTime Now();

/// Has the local time read the system's time zone once rather than at every look at the clock, which the
/// C library otherwise does: the ten thousand dated pages of a large error list made it a tenth of their
/// cost. A zone changed while the program runs is taken at its next start.
void ReadTimeZoneOnce();

/// Stops the clock at `moment`; nullopt lets it run again.
void FixClock(const std::optional<QDateTime>& moment);

}  // namespace platform
