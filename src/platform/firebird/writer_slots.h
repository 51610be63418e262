#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include <sys/types.h>

namespace platform::firebird {

/// A file by its inode and birth time: a database that the updater replaced, or that was made again where a
/// removed one stood, is another file, which a writer that died over the one before did not touch. By its
/// inode alone where the file system keeps no birth time.
struct FileIdentity {
    int64_t inode = 0;
    int64_t birth = 0;  ///< in nanoseconds

    bool operator==(const FileIdentity&) const = default;
};

/// The engine keeps the transaction of a program that died as one that never ended, whether the program was
/// writing or only reading, as the engine's own tool does when its listing is cut off; and a large rollback
/// looks the same. Only a writer that died leaves the pages that it was changing half written. So each
/// attachment that writes names its open writing transaction in a slot of a small file beside the database,
/// and holds a lock on that slot for as long as it lives: a slot that still names a transaction while nobody
/// holds it was left by a writer that died in the middle of its work.
class WriterSlot {
public:
    /// Takes a free slot for the database at `path`. Where no file can be kept, nothing is noted.
    explicit WriterSlot(const QString& path);
    WriterSlot(const WriterSlot&) = delete;
    WriterSlot& operator=(const WriterSlot&) = delete;
    ~WriterSlot();

    /// While `transaction` is open, before it writes.
    void Note(int64_t transaction) noexcept;
    /// Once it has ended.
    void Clear() noexcept;

private:
    FileIdentity database_;
    int descriptor_ = -1;
    off_t offset_ = 0;
};

/// The transactions that writers which died left named in their slots of the database at `path`. The slots
/// that writers of another file which stood at `path` before left are emptied.
std::vector<int64_t> TransactionsOfDeadWriters(const QString& path);

/// Empties the slots of dead writers that name one of `transactions`.
void ForgetDeadWriters(const QString& path, const std::vector<int64_t>& transactions);

/// Removes the slots of the database at `path`, which no program has open.
void RemoveWriterSlots(const QString& path);

}  // namespace platform::firebird
