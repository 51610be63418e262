#pragma once

#include "platform/error.h"

namespace platform {

/// The database engine refused something. The message is the engine's own.
class SqlError : public Error {
public:
    using Error::Error;
};

/// A row with the same primary or unique key is already there.
class DuplicateKey : public SqlError {
public:
    using SqlError::SqlError;
};

}  // namespace platform
