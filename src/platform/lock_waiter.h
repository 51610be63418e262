#pragma once

#include <QString>
#include <chrono>
#include <memory>

#include "platform/error.h"

namespace platform {

/// Why the settings' lock file `name` could not be locked, for the error number `error`.
FileError LockFailure(const QString& name, int error);

/// Takes the exclusive lock of an open file by a blocking call on a thread of its own, so that the kernel
/// serves it in turn with the other waiters (tries at intervals starve beside a process that locks again and
/// again), while the caller waits with a limit and may give up.
class LockWaiter {
public:
    /// From here the waiter holds `file`, until TakenWithin gives it back locked. `name` is for a failure.
    LockWaiter(int file, const QString& name);
    /// Unless the lock was taken, the file is closed: now, or by the thread once its call returns.
    ~LockWaiter();
    LockWaiter(const LockWaiter&) = delete;
    LockWaiter& operator=(const LockWaiter&) = delete;

    /// True once the lock is taken, and the file is the caller's again; false when `limit` runs out first.
    /// Throws a FileError when the lock cannot be taken at all.
    bool TakenWithin(std::chrono::milliseconds limit);

private:
    struct State;
    std::shared_ptr<State> state_;
    QString name_;
    bool taken_ = false;
};

}  // namespace platform
