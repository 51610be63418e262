#include "platform/file_lock.h"

#include <cerrno>

#include <sys/file.h>

namespace platform {

int LockFile(int descriptor, int operation) {
    int result = 0;
    do {
        result = ::flock(descriptor, operation);
    } while (result != 0 && errno == EINTR);
    return result;
}

}  // namespace platform
