#include "platform/firebird/writer_slots.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_lock.h"
#include "platform/open_without_link.h"

namespace platform::firebird {
namespace {

constexpr int kDigits = 20;
/// The run of the server, then the database file that it wrote to, each right-aligned and followed by a space
/// or, at the end, a line break, so that the file reads as a list. Earlier versions wrote the number of the
/// transaction where the run stands now: no run of the server has such a small number, so a slot that such a
/// version left is taken for one whose server died, and its database is repaired.
constexpr off_t kSlotSize = 3 * (kDigits + 1);
/// Far more than the attachments that the programs of one user can have open on one database.
constexpr off_t kMostSlots = 4096;

FileIdentity IdentityOf(const QString& path) {
    struct statx status {};
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_INO | STATX_BTIME, &status) != 0) {
        return {};
    }
    const int64_t birth = (status.stx_mask & STATX_BTIME) != 0
                              ? status.stx_btime.tv_sec * 1'000'000'000LL + status.stx_btime.tv_nsec
                              : 0;
    return {static_cast<int64_t>(status.stx_ino), birth};
}

struct Slot {
    int64_t epoch = 0;  ///< 0 while no transaction is open, or once it has ended
    FileIdentity database;
};

QByteArray SlotFile(const QString& database) {
    const QFileInfo file(database);
    return QFile::encodeName(file.absoluteDir().filePath('.' + file.fileName() + ".writing"));
}

/// False when another open file holds the slot, or locks cannot be had.
bool Lock(int descriptor, off_t offset, short type) {
    struct flock range = {.l_type = type, .l_whence = SEEK_SET, .l_start = offset, .l_len = kSlotSize};
    return ::fcntl(descriptor, F_OFD_SETLK, &range) == 0;
}

/// An empty slot where it names no transaction, or lies beyond the end of the file.
Slot ReadSlot(int descriptor, off_t offset) {
    char text[kSlotSize] = {};
    if (::pread(descriptor, text, kSlotSize, offset) != kSlotSize) {
        return {};
    }
    const auto number = [&text](int field) {
        return std::max<qlonglong>(QByteArray(text + field * (kDigits + 1), kDigits).trimmed().toLongLong(),
                                   0);
    };
    return {number(0), {number(1), number(2)}};
}

bool WriteSlot(int descriptor, off_t offset, const Slot& slot) {
    const auto field = [&slot](int64_t number) {
        return (slot.epoch > 0 ? QByteArray::number(number) : QByteArray()).rightJustified(kDigits, ' ');
    };
    const QByteArray text =
        field(slot.epoch) + ' ' + field(slot.database.inode) + ' ' + field(slot.database.birth) + '\n';
    return ::pwrite(descriptor, text.constData(), kSlotSize, offset) == kSlotSize;
}

int OpenSlotFile(const QString& database, int flags) {
    return OpenWithoutLink(QFile::decodeName(SlotFile(database)), flags | O_RDWR);
}

/// Visits each slot that names a run of the server, with whether a living attachment holds it; one that
/// none holds is locked while it is visited.
void ForEachSlot(const QString& database, const std::function<void(int, off_t, const Slot&, bool)>& visit) {
    const int descriptor = OpenSlotFile(database, 0);
    if (descriptor < 0) {
        return;  // Nothing has written to the database since it was made.
    }
    const auto closing = qScopeGuard([descriptor] { ::close(descriptor); });
    struct stat file {};
    if (::fstat(descriptor, &file) != 0) {
        return;
    }
    for (off_t offset = 0; offset + kSlotSize <= file.st_size; offset += kSlotSize) {
        const bool held = !Lock(descriptor, offset, F_WRLCK);
        if (const Slot slot = ReadSlot(descriptor, offset); slot.epoch > 0) {
            visit(descriptor, offset, slot, held);
        }
        if (!held) {
            Lock(descriptor, offset, F_UNLCK);
        }
    }
}

}  // namespace

WriterSlot::WriterSlot(const QString& path)
    : database_(IdentityOf(path)), descriptor_(OpenSlotFile(path, O_CREAT)) {
    for (off_t offset = 0; descriptor_ >= 0 && offset < kMostSlots * kSlotSize; offset += kSlotSize) {
        if (!Lock(descriptor_, offset, F_WRLCK)) {
            if (errno == EAGAIN || errno == EACCES) {
                continue;  // a living attachment's
            }
            break;
        }
        // A slot that a writer left naming a server that died stays as it is until the database is repaired.
        if (ReadSlot(descriptor_, offset).epoch != 0) {
            Lock(descriptor_, offset, F_UNLCK);
            continue;
        }
        if (WriteSlot(descriptor_, offset, {})) {
            offset_ = offset;
            return;
        }
        break;
    }
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
}

WriterSlot::~WriterSlot() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

void WriterSlot::Note(int64_t epoch) noexcept {
    if (descriptor_ >= 0) {
        WriteSlot(descriptor_, offset_, {epoch, database_});
    }
}

void WriterSlot::Clear() noexcept {
    Note(0);
}

DatabaseClaim::DatabaseClaim(const QString& path, Kind kind) : descriptor_(OpenSlotFile(path, O_CREAT)) {
    if (descriptor_ < 0) {
        held_ = true;
        return;
    }
    const int operation = kind == Kind::Shared ? LOCK_SH : LOCK_EX | LOCK_NB;
    held_ = LockFile(descriptor_, operation) == 0;
}

DatabaseClaim::~DatabaseClaim() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

void DatabaseClaim::ClearSlots() noexcept {
    if (descriptor_ >= 0) {
        [[maybe_unused]] const int ignored = ::ftruncate(descriptor_, 0);
    }
}

bool WroteThroughDeadServer(const QString& path, int64_t runningEpoch) {
    const FileIdentity database = IdentityOf(path);
    bool died = false;
    ForEachSlot(path, [&](int descriptor, off_t offset, const Slot& slot, bool held) {
        if (slot.database == database && slot.epoch != runningEpoch) {
            died = true;
        } else if (!held) {
            // A program that died while this server served it, or a writer of a file that stood here before.
            WriteSlot(descriptor, offset, {});
        }
    });
    return died;
}

void ClearSlotsOfServer(const QString& path, int64_t epoch) {
    ForEachSlot(path, [epoch](int descriptor, off_t offset, const Slot& slot, bool held) {
        if (!held && slot.epoch == epoch) {
            WriteSlot(descriptor, offset, {});
        }
    });
}

void RemoveWriterSlots(const QString& path) {
    ::unlink(SlotFile(path).constData());
}

}  // namespace platform::firebird
