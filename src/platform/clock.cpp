#include "platform/clock.h"

namespace platform {
namespace {

std::optional<QDateTime> fixedMoment;

}  // namespace

QDateTime Now() {
    return fixedMoment ? *fixedMoment : QDateTime::currentDateTime();
}

void FixClock(const std::optional<QDateTime>& moment) {
    fixedMoment = moment;
}

}  // namespace platform
