/*
 * Runs the blocking lock call on a detached thread while the caller waits for it with a limit.
 * Both sides meet in a shared State, whose mutex guards the outcome and settles which of them
 * closes the file.
 */
#include "platform/lock_waiter.h"

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <sys/file.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/file_lock.h"

namespace platform {

FileError LockFailure(const QString& name, int error) {
    return FileError(QString("無法鎖定設定「%1」：%2").arg(name, qt_error_string(error)));
}

/// Shared with the thread, which may outlive the waiter.
struct LockWaiter::State {
    std::mutex mutex;
    std::condition_variable changed;
    int file = -1;
    bool done = false;
    int error = 0;
    bool abandoned = false;
};

LockWaiter::LockWaiter(int file, const QString& name) : state_(std::make_shared<State>()), name_(name) {
    state_->file = file;
    std::thread([state = state_] {
        // errno is read at once, before locking the mutex could change it.
        const int error = LockFile(state->file, LOCK_EX) == 0 ? 0 : errno;
        const std::scoped_lock lock(state->mutex);
        state->done = true;
        state->error = error;
        if (state->abandoned) {
            close(state->file);  // lets go of a lock that nobody waits for any more
        }
        state->changed.notify_all();
    }).detach();
}

LockWaiter::~LockWaiter() {
    // Under the mutex either `done` or `abandoned` is set first, so one side closes the file and
    // the other leaves it alone.
    const std::scoped_lock lock(state_->mutex);
    if (taken_) {
        return;
    }
    if (state_->done) {
        close(state_->file);
    } else {
        state_->abandoned = true;
    }
}

bool LockWaiter::TakenWithin(std::chrono::milliseconds limit) {
    std::unique_lock lock(state_->mutex);
    // The predicate also catches a call that ended before this wait began. After a false return
    // the caller may wait again.
    if (!state_->changed.wait_for(lock, limit, [this] { return state_->done; })) {
        return false;
    }
    if (state_->error != 0) {
        throw LockFailure(name_, state_->error);
    }
    // Not reached after the throw above, so the destructor still closes the file then.
    taken_ = true;
    return true;
}

}  // namespace platform
