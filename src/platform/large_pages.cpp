#include "platform/large_pages.h"

#include <algorithm>
#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

}  // namespace

void PreferLargePages(void* start, std::size_t bytes) {
    // The system takes whole large pages only, so the hint covers those that lie wholly inside the buffer.
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    // Offsets into the buffer, so that the pointer handed on is the buffer's own.
    const std::uintptr_t first = (kLargePage - address % kLargePage) % kLargePage;
    const std::uintptr_t beyondLast = (address + bytes) % kLargePage;
    const std::uintptr_t last = bytes > beyondLast ? bytes - beyondLast : 0;
    if (first < last) {
        madvise(static_cast<char*>(start) + first, last - first, MADV_HUGEPAGE);
    }
}

void BackNow(void* start, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    // Whole pages only; the system rounds the start down itself but not the length.
    const auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    char* const begin = static_cast<char*>(start) - reinterpret_cast<std::uintptr_t>(start) % pageSize;
    const std::size_t length = (static_cast<char*>(start) + bytes - begin) / pageSize * pageSize;
    // A large page at a time, so that other threads, which wait while the memory map is being changed,
    // get between them.
    for (std::size_t at = 0; at < length; at += kLargePage) {
        if (madvise(begin + at, std::min(kLargePage, length - at), MADV_POPULATE_WRITE) != 0) {
            return;
        }
    }
#else
    (void)start;
    (void)bytes;
#endif
}

}  // namespace platform
