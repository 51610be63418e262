/*
 * Extrapolates a job's duration from the share done so far and formats it for display.
 */
#include "components/time_estimate.h"

#include <algorithm>

#include "platform/clock.h"

namespace components {
namespace {

QString DurationText(int64_t seconds) {
    constexpr int kMinute = 60;
    constexpr int kHour = 60 * kMinute;
    constexpr int kLongestShown = 60 * kHour;
    // From 216000 seconds, which is 60 hours, the text is left empty.
    if (seconds >= kLongestShown) {
        return {};
    }
    const auto part = [](int64_t count, const char* unit) {
        return QString::number(count).rightJustified(2, u'0') + unit;
    };
    // 3725 seconds give 01時02分05秒, and 59 seconds give 59秒 alone.
    return (seconds >= kHour ? part(seconds / kHour, "時") : QString()) +
           (seconds >= kMinute ? part(seconds % kHour / kMinute, "分") : QString()) +
           part(seconds % kMinute, "秒");
}

}  // namespace

QString TimeEstimateText(int64_t done, int64_t total, int64_t elapsedSeconds,
                         const QString& estimateCaption) {
    // With 30 of 120 done after 60 seconds, 120 * 60 / 30 estimates 240 and leaves 180. The
    // maximum keeps the remainder from going negative, and makes it 0 while nothing is done.
    const int64_t estimate = std::max(elapsedSeconds, done > 0 ? total * elapsedSeconds / done : 0);
    const int64_t remaining = estimate - elapsedSeconds;
    return QString("執行:%1  %2:%3  剩餘:%4\n預計完成:%5")
        .arg(DurationText(elapsedSeconds), estimateCaption, DurationText(estimate), DurationText(remaining),
             platform::Now().addSecs(remaining).toString("yyyy/MM/dd HH:mm:ss"));
}

}  // namespace components
