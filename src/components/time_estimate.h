#pragma once

#include <QString>

namespace components {

/// Two lines for a label beside a progress bar: the time spent, expected and remaining, and the expected end.
/// `estimateCaption` stands before the expected time.
QString TimeEstimateText(int64_t done, int64_t total, int64_t elapsedSeconds, const QString& estimateCaption);

}  // namespace components
