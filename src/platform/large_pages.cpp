#include "platform/large_pages.h"

#include <algorithm>
#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace platform {

void PreferLargePages(void* start, std::size_t bytes) {
    // The system takes whole large pages only, so the hint covers those that lie wholly inside the buffer.
    constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kLargePage - 1);
    if (first < last) {
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
}

void BackNow(void* start, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    // Whole pages only; the system rounds the start down itself but not the length.
    const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(start) & ~(pageSize - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(pageSize - 1);
    // A large page at a time, so that other threads, which wait while the memory map is being changed,
    // get between them.
    constexpr std::uintptr_t kStep = std::uintptr_t{2} << 20;
    for (std::uintptr_t at = begin; at < end; at += kStep) {
        if (madvise(reinterpret_cast<void*>(at), std::min(kStep, end - at), MADV_POPULATE_WRITE) != 0) {
            return;
        }
    }
#else
    (void)start;
    (void)bytes;
#endif
}

}  // namespace platform
