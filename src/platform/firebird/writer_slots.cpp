#include "platform/firebird/writer_slots.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/open_without_link.h"

namespace platform::firebird {
namespace {

constexpr int kDigits = 20;
/// The transaction, then the database file that it wrote to, each right-aligned and followed by a space or,
/// at the end, a line break, so that the file reads as a list.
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
    int64_t transaction = 0;  ///< 0 while no transaction is open, or once it has ended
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
        return (slot.transaction > 0 ? QByteArray::number(number) : QByteArray())
            .rightJustified(kDigits, ' ');
    };
    const QByteArray text =
        field(slot.transaction) + ' ' + field(slot.database.inode) + ' ' + field(slot.database.birth) + '\n';
    return ::pwrite(descriptor, text.constData(), kSlotSize, offset) == kSlotSize;
}

/// Visits each slot that no living attachment holds, with the transaction that it names, while holding it.
void ForEachDeadSlot(const QString& database, const std::function<void(int, off_t, const Slot&)>& visit) {
    const int descriptor = OpenWithoutLink(QFile::decodeName(SlotFile(database)), O_RDWR);
    if (descriptor < 0) {
        return;  // Nothing has written to the database since it was made.
    }
    const auto closing = qScopeGuard([descriptor] { ::close(descriptor); });
    struct stat file {};
    if (::fstat(descriptor, &file) != 0) {
        return;
    }
    for (off_t offset = 0; offset + kSlotSize <= file.st_size; offset += kSlotSize) {
        if (Lock(descriptor, offset, F_WRLCK)) {
            visit(descriptor, offset, ReadSlot(descriptor, offset));
            Lock(descriptor, offset, F_UNLCK);
        }
    }
}

}  // namespace

WriterSlot::WriterSlot(const QString& path)
    : database_(IdentityOf(path)),
      descriptor_(OpenWithoutLink(QFile::decodeName(SlotFile(path)), O_RDWR | O_CREAT)) {
    for (off_t offset = 0; descriptor_ >= 0 && offset < kMostSlots * kSlotSize; offset += kSlotSize) {
        if (!Lock(descriptor_, offset, F_WRLCK)) {
            if (errno == EAGAIN || errno == EACCES) {
                continue;  // a living attachment's
            }
            break;
        }
        // A slot that a dead writer left naming its transaction stays as it is until the database is mended.
        if (ReadSlot(descriptor_, offset).transaction != 0) {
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

void WriterSlot::Note(int64_t transaction) noexcept {
    if (descriptor_ >= 0) {
        WriteSlot(descriptor_, offset_, {transaction, database_});
    }
}

void WriterSlot::Clear() noexcept {
    Note(0);
}

std::vector<int64_t> TransactionsOfDeadWriters(const QString& path) {
    const FileIdentity database = IdentityOf(path);
    std::vector<int64_t> transactions;
    ForEachDeadSlot(path, [&](int descriptor, off_t offset, const Slot& slot) {
        if (slot.transaction > 0 && slot.database == database) {
            transactions.push_back(slot.transaction);
        } else if (slot.transaction > 0) {
            WriteSlot(descriptor, offset, {});  // left by a writer of a file that stood here before
        }
    });
    return transactions;
}

void ForgetDeadWriters(const QString& path, const std::vector<int64_t>& transactions) {
    ForEachDeadSlot(path, [&transactions](int descriptor, off_t offset, const Slot& slot) {
        if (std::ranges::find(transactions, slot.transaction) != transactions.end()) {
            WriteSlot(descriptor, offset, {});
        }
    });
}

void RemoveWriterSlots(const QString& path) {
    ::unlink(SlotFile(path).constData());
}

}  // namespace platform::firebird
