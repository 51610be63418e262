#pragma once

#include <QDateTime>
#include <optional>

namespace platform {

/// The local date and time. Everything that needs "now" asks here, so that tests can fix it.
QDateTime Now();

/// Stops the clock at `moment`; nullopt lets it run again.
void FixClock(const std::optional<QDateTime>& moment);

}  // namespace platform
