#pragma once

#include <QString>
#include <functional>

namespace platform {

/// What the running processes of this user hold together on something that they share, such as the files of
/// a folder: an advisory lock on a file, held shared by each for as long as it runs. The system lets go of a
/// holder's part when the holder dies, however it dies, so a process that finds no other holder knows that
/// whatever the others left is left over.
class SharedClaim {
public:
    /// Takes a part in the claim of `lockFile`. When no other process holds one, `clearUp` runs first, while
    /// the lock is held alone. Throws FileError, naming the file and the system's error, when the lock can be
    /// neither taken nor found held.
    SharedClaim(const QString& lockFile, const std::function<void()>& clearUp);
    ~SharedClaim();
    SharedClaim(const SharedClaim&) = delete;
    SharedClaim& operator=(const SharedClaim&) = delete;

    /// Gives the part up now. When no other process holds one, `clearUp` runs first, while the lock is held
    /// alone. Never throws: a process that leaves has nothing to report a lock to.
    void Leave(const std::function<void()>& clearUp);

private:
    int file_ = -1;
};

}  // namespace platform
