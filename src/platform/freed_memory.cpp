/*
 * Wraps `malloc_trim`, with a pad of 0 to keep no spare.
 */
#include "platform/freed_memory.h"

#include <malloc.h>

namespace platform {

void ReturnFreedMemory() {
    malloc_trim(0);
}

}  // namespace platform
