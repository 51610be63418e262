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

namespace platform::firebird {
namespace {

constexpr int kDigits = 20;
constexpr off_t kSlotSize = kDigits + 1;  // with a line break, so that the file reads as a list
/// Far more than the attachments that the programs of one user can have open on one database.
constexpr off_t kMostSlots = 4096;

QByteArray SlotFile(const QString& database) {
    const QFileInfo file(database);
    return QFile::encodeName(file.absoluteDir().filePath('.' + file.fileName() + ".writing"));
}

/// False when another open file holds the slot, or locks cannot be had.
bool Lock(int descriptor, off_t offset, short type) {
    struct flock range = {.l_type = type, .l_whence = SEEK_SET, .l_start = offset, .l_len = kSlotSize};
    return ::fcntl(descriptor, F_OFD_SETLK, &range) == 0;
}

/// 0 when the slot names no transaction, or lies beyond the end of the file.
int64_t ReadSlot(int descriptor, off_t offset) {
    char text[kSlotSize] = {};
    if (::pread(descriptor, text, kSlotSize, offset) != kSlotSize) {
        return 0;
    }
    return std::max<qlonglong>(QByteArray(text, kDigits).trimmed().toLongLong(), 0);
}

bool WriteSlot(int descriptor, off_t offset, int64_t transaction) {
    const QByteArray number = transaction > 0 ? QByteArray::number(transaction) : QByteArray();
    const QByteArray text = number.rightJustified(kDigits, ' ') + '\n';
    return ::pwrite(descriptor, text.constData(), kSlotSize, offset) == kSlotSize;
}

/// Visits each slot that no living attachment holds, with the transaction that it names, while holding it.
void ForEachDeadSlot(const QString& database, const std::function<void(int, off_t, int64_t)>& visit) {
    const int descriptor = ::open(SlotFile(database).constData(), O_RDWR | O_CLOEXEC);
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
    : descriptor_(::open(SlotFile(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR)) {
    for (off_t offset = 0; descriptor_ >= 0 && offset < kMostSlots * kSlotSize; offset += kSlotSize) {
        if (!Lock(descriptor_, offset, F_WRLCK)) {
            if (errno == EAGAIN || errno == EACCES) {
                continue;  // a living attachment's
            }
            break;
        }
        // A slot that a dead writer left naming its transaction stays as it is until the database is mended.
        if (ReadSlot(descriptor_, offset) != 0) {
            Lock(descriptor_, offset, F_UNLCK);
            continue;
        }
        if (WriteSlot(descriptor_, offset, 0)) {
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
        WriteSlot(descriptor_, offset_, transaction);
    }
}

void WriterSlot::Clear() noexcept {
    Note(0);
}

std::vector<int64_t> TransactionsOfDeadWriters(const QString& path) {
    std::vector<int64_t> transactions;
    ForEachDeadSlot(path, [&transactions](int, off_t, int64_t transaction) {
        if (transaction > 0) {
            transactions.push_back(transaction);
        }
    });
    return transactions;
}

void ForgetDeadWriters(const QString& path, const std::vector<int64_t>& transactions) {
    ForEachDeadSlot(path, [&transactions](int descriptor, off_t offset, int64_t transaction) {
        if (std::ranges::find(transactions, transaction) != transactions.end()) {
            WriteSlot(descriptor, offset, 0);
        }
    });
}

}  // namespace platform::firebird
