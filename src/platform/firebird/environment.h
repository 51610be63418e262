#pragma once

#include <QString>
#include <csignal>

namespace platform::firebird {

/// Points the engine's client library at the configuration in the server's folder, once.
void PrepareClient();

/// Where the files of bulk loads lie: the only folder whose files the server reads as tables.
QString BulkLoadFolder();

/// Puts the handlers of SIGINT and SIGTERM back as they were when it was made. The engine's library installs
/// its own at the first connection, which would end the running program with 0 or leave it hanging.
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

/// Keeps other users of the computer out of a database folder while it lives. Each user has a server of
/// their own, so two users writing to one file at the same time would ruin it.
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
