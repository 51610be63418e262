#include "platform/firebird/environment.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/firebird/server_folder.h"
#include "platform/sql_error.h"

namespace platform::firebird {
namespace {

/// A `length` of 0 reaches to the end.
struct flock ByteRange(short type, off_t start, off_t length) {
    return {.l_type = type, .l_whence = SEEK_SET, .l_start = start, .l_len = length};
}

bool IsLocked(int descriptor, struct flock range) {
    return ::fcntl(descriptor, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
}

}  // namespace

QString BulkLoadFolder() {
    return ServerFile(kLoadFolder);
}

void PrepareClient() {
    [[maybe_unused]] static const bool prepared =
        (qputenv("FIREBIRD", QFile::encodeName(ServerRoot())), true);
}

SignalKeeper::SignalKeeper() {
    ::sigaction(SIGINT, nullptr, &interrupt_);
    ::sigaction(SIGTERM, nullptr, &terminate_);
}

SignalKeeper::~SignalKeeper() {
    ::sigaction(SIGINT, &interrupt_, nullptr);
    ::sigaction(SIGTERM, &terminate_, nullptr);
}

FolderClaim::FolderClaim(const QString& folder)
    : descriptor_(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (descriptor_ < 0) {
        return;  // The engine reports the missing file.
    }
    // Each user holds a shared lock on one byte, numbered by the user ID, and looks for locks on the others.
    const off_t own = off_t{::geteuid()} + 1;
    struct flock claim = ByteRange(F_RDLCK, own, 1);
    ::fcntl(descriptor_, F_OFD_SETLK, &claim);
    if (IsLocked(descriptor_, ByteRange(F_WRLCK, 0, own)) ||
        IsLocked(descriptor_, ByteRange(F_WRLCK, own + 1, 0))) {
        ::close(descriptor_);
        throw SqlError("資料庫正由本機的其他使用者使用中：" + folder);
    }
}

FolderClaim::~FolderClaim() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

}  // namespace platform::firebird
