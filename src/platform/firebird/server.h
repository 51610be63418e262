#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// The programs reach their databases through one server process of the user's, which no program's death can
// stop: a program killed at any moment costs only its own transaction, which the server rolls back whole.
// The first program that needs the server starts it; it ends by itself a short time after its last program
// has ended (`RunServerSupervisor`).
namespace platform::firebird {

/// How to reach the running server.
struct ServerLink {
    int port = 0;
    int64_t epoch = 0;
    QByteArray password;

    /// The name by which the server opens the database file at the absolute `path`.
    QByteArray DatabaseName(const QString& path) const;
    QByteArray ServiceManager() const;
};

/// The server, started first where none runs. From the first call on, this process counts among the
/// server's programs until it ends. Throws `SqlError` when the server cannot be started.
ServerLink ReachServer();

/// The user name of every connection.
inline constexpr char kServerUser[] = "SYSDBA";

}  // namespace platform::firebird
