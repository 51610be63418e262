#pragma once

namespace platform {

/// `flock(2)` on `descriptor`, taken again where a signal broke the wait off, since a lock may wait long
/// for its holder. 0, or -1 with errno.
int LockFile(int descriptor, int operation);

}  // namespace platform
