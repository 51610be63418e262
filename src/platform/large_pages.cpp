#include "platform/large_pages.h"

#include <cstdint>

#include <sys/mman.h>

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

}  // namespace platform
