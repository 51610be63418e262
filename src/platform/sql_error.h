#pragma once

#include "platform/error.h"

namespace platform {

/// The database engine refused something. The message is the engine's own.
class SqlError : public Error {
public:
    explicit SqlError(const QString& message, int code = 0) : Error(message), code_(code) {}

    /// The engine's SQL code, negative; 0 when the refusal did not come from the engine.
    int Code() const { return code_; }

private:
    int code_;
};

/// The connection to the database server broke: the server ended or was stopped. Whatever was not committed
/// is lost; the program has to open its databases again.
class ConnectionLost : public SqlError {
public:
    using SqlError::SqlError;
};

/// A row with the same primary or unique key is already there.
class DuplicateKey : public SqlError {
public:
    using SqlError::SqlError;
};

}  // namespace platform
