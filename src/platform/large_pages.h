#pragma once

#include <cstddef>

namespace platform {

/// Asks the system to back the memory at `start` with large pages where it can, before it is first written.
/// A buffer of many megabytes that is read in no particular order then misses the address cache far less
/// often. Only a hint: nothing changes if the system declines.
void PreferLargePages(void* start, std::size_t bytes);

/// Has the system back the memory at `start` now, without changing what it holds, so that a thread that
/// fills it later need not wait for each page as it first writes there. Meant for a thread of its own, as
/// the system takes its time over a large buffer. Only a hint: nothing changes if the system declines.
void BackNow(void* start, std::size_t bytes);

}  // namespace platform
