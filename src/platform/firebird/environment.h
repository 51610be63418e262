#pragma once

#include <QString>
#include <csignal>

namespace platform::firebird {

/// Sets the engine up, once, so that all programs of this user can share a database without a server.
void PrepareEngine();

/// Where the files of bulk loads lie: the only folder whose files the engine reads as tables.
QString BulkLoadFolder();

/// Puts the handlers of SIGINT and SIGTERM back as they were when it was made. The engine installs its own at
/// the first connection; they shut it down under the running program, which then hangs or exits with 0.
/// A database needs no shutdown to stay whole.
class SignalKeeper {
public:
    SignalKeeper();
    SignalKeeper(const SignalKeeper&) = delete;
    SignalKeeper& operator=(const SignalKeeper&) = delete;
    ~SignalKeeper();

private:
    struct sigaction interrupt_ {};
    struct sigaction terminate_ {};
};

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
