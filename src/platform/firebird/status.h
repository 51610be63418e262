#pragma once

#include <ibase.h>

namespace platform::firebird {

/// Receives the outcome of one engine call.
class Status {
public:
    operator ISC_STATUS*() { return codes_; }

    /// Throws `ConnectionLost`, `DuplicateKey` or `SqlError` when the call failed.
    void Check() const;

private:
    bool Has(ISC_STATUS code) const;

    ISC_STATUS_ARRAY codes_ = {};
};

}  // namespace platform::firebird
