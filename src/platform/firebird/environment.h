#pragma once

#include <QString>

namespace platform::firebird {

/// Sets the engine up, once, so that all programs of this user can share a database without a server.
void PrepareEngine();

/// Keeps other users of the computer out of a database folder while it lives. Each user has lock tables
/// of their own, so two users writing to one file at the same time would ruin it.
class FolderClaim {
public:
    /// Throws `SqlError` when another user is working in `folder`.
    explicit FolderClaim(const QString& folder);
    FolderClaim(const FolderClaim&) = delete;
    FolderClaim& operator=(const FolderClaim&) = delete;
    ~FolderClaim();

private:
    int descriptor_ = -1;
};

}  // namespace platform::firebird
