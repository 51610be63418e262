#include "platform/clock.h"

namespace platform {
namespace {

std::optional<QDateTime> fixedMoment;

}  // namespace

QDateTime Now() {
    return fixedMoment ? *fixedMoment : QDateTime::currentDateTime();
}

void ReadTimeZoneOnce() {
    // The C library looks for a change of the zone only when none is named.
    if (!qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", ":/etc/localtime");
    }
}

void FixClock(const std::optional<QDateTime>& moment) {
    fixedMoment = moment;
}

}  // namespace platform
