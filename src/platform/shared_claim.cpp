#include "platform/shared_claim.h"

#include <QFile>
#include <QScopeGuard>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/file_lock.h"
#include "platform/open_without_link.h"

namespace platform {
namespace {

[[noreturn]] void FailToClaim(const QString& lockFile, int error) {
    throw FileError(QString("無法鎖定暫存檔「%1」：%2").arg(lockFile, qt_error_string(error)));
}

}  // namespace

// The file is never removed: removing it could let two processes each lock a file of their own. Children
// do not inherit it, so that a program that is left does not live on in the programs that it started.
SharedClaim::SharedClaim(const QString& lockFile, const std::function<void()>& clearUp) {
    file_ = OpenWithoutLink(lockFile, O_RDWR | O_CREAT);
    if (file_ < 0) {
        FailToClaim(lockFile, errno);
    }
    auto closeOnFailure = qScopeGuard([this] {
        close(file_);
        file_ = -1;
    });
    const bool alone = LockFile(file_, LOCK_EX | LOCK_NB) == 0;
    if (!alone && errno != EWOULDBLOCK) {
        FailToClaim(lockFile, errno);
    }
    if (alone && clearUp) {
        clearUp();
    }
    // Turning the lock held alone into a shared one lets go of it for a moment, in which another process
    // may clear up too: only what this one has cleared already.
    if (LockFile(file_, LOCK_SH) != 0) {
        FailToClaim(lockFile, errno);
    }
    closeOnFailure.dismiss();
}

SharedClaim::~SharedClaim() {
    if (file_ >= 0) {
        close(file_);
    }
}

void SharedClaim::Leave(const std::function<void()>& clearUp) {
    if (file_ < 0) {
        return;
    }
    // A lock that cannot be had alone is given up all the same.
    if (LockFile(file_, LOCK_EX | LOCK_NB) == 0 && clearUp) {
        try {
            clearUp();
        } catch (const std::exception&) {
            // The next process that finds itself alone clears up.
        }
    }
    close(file_);
    file_ = -1;
}

}  // namespace platform
