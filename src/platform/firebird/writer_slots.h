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

/// A server that dies in the middle of a write may leave pages that a later sweep or collection takes for
/// committed rows, or that lose committed ones; a program that dies costs only its own transaction, which the
/// server rolls back. So each attachment that writes names the run of the server that it writes through
/// (its epoch) in a slot of a small file beside the database, while its writing transaction is open, and
/// holds a lock on that slot for as long as it lives. A slot that names a run of the server that is over
/// was left by a writer whose server died under it, unless that run ended cleanly and emptied it.
class WriterSlot {
public:
    /// Takes a free slot for the database at `path`. Where no file can be kept, nothing is noted; a link
    /// where the file stands is refused with `FileError`.
    explicit WriterSlot(const QString& path);
    WriterSlot(const WriterSlot&) = delete;
    WriterSlot& operator=(const WriterSlot&) = delete;
    ~WriterSlot();

    /// While a transaction through the server's run `epoch` is open, before it writes.
    void Note(int64_t epoch) noexcept;
    /// Once it has ended.
    void Clear() noexcept;

private:
    FileIdentity database_;
    int descriptor_ = -1;
    off_t offset_ = 0;
};

/// Held shared by every attachment of the database for as long as it lives, and alone by its repair, so
/// that no program opens a database while it is being made again, nor one that another program has open.
class DatabaseClaim {
public:
    enum class Kind { Shared, Alone };

    /// Waits for a shared claim; tries for one alone without waiting. Where no file can be kept beside
    /// the database (a folder that cannot be written), nothing is claimed, and `Held` is true.
    DatabaseClaim(const QString& path, Kind kind);
    DatabaseClaim(const DatabaseClaim&) = delete;
    DatabaseClaim& operator=(const DatabaseClaim&) = delete;
    ~DatabaseClaim();

    bool Held() const { return held_; }
    /// Empties every slot: for the database that a repair has made again.
    void ClearSlots() noexcept;

private:
    int descriptor_ = -1;
    bool held_ = false;
};

/// A writer of the database at `path` wrote through a run of the server other than `runningEpoch`, which
/// has not emptied its slot, so that run died under it. Empties the slots that tell nothing: those of
/// programs that died while the running server served them, and those of a file that stood at `path` before.
bool WroteThroughDeadServer(const QString& path, int64_t runningEpoch);

/// Empties the slots of the database at `path` that name the run `epoch` of the server, which ended cleanly,
/// and that no living attachment holds.
void ClearSlotsOfServer(const QString& path, int64_t epoch);

/// Removes the slots of the database at `path`, which no program has open.
void RemoveWriterSlots(const QString& path);

}  // namespace platform::firebird
