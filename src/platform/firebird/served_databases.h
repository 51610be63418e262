#pragma once

#include <QStringList>
#include <cstdint>

// The databases that programs wrote to through one run of the server, kept in the server's folder, so that
// the run that ends cleanly can empty the slots that programs killed meanwhile left naming it.
namespace platform::firebird {

/// Before the first write of an attachment. Never throws: where nothing can be noted, a killed program's
/// slot stays, and the database is repaired once more than it needed to be.
void NoteServedDatabase(int64_t epoch, const QString& path) noexcept;

QStringList ServedDatabases(int64_t epoch);
void ForgetServedDatabases(int64_t epoch);

/// Before a server starts: no other runs then, and a run that died leaves its slots to be repaired.
void ForgetServedDatabasesOfEndedServers();

}  // namespace platform::firebird
