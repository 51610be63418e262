#pragma once

#include <functional>
#include <optional>

#include <ibase.h>

#include "platform/firebird/message.h"

namespace platform::firebird {

/// Takes one row of a result and says whether it wants more.
using RowSink = std::function<bool(SqlRow&&)>;

/// One prepared statement. It can run again and again, in any transaction of its database.
class Statement {
public:
    Statement(isc_db_handle* database, isc_tr_handle* transaction, const QString& sql);

    bool OnlyReads() const { return kind_ == isc_info_sql_stmt_select; }
    bool ChangesSchema() const { return kind_ == isc_info_sql_stmt_ddl; }
    const Message& Parameters() const { return params_; }

    /// Returns the number of rows inserted, changed or deleted.
    int64_t Run(isc_tr_handle* transaction, const std::vector<SqlValue>& params, const RowSink& sink);

private:
    /// Frees the engine's statement also when the constructor fails half-way.
    struct Handle {
        Handle(isc_db_handle* database, isc_tr_handle* transaction, const QString& sql);
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;
        ~Handle();

        isc_stmt_handle value = 0;

    private:
        Handle() = default;
    };

    void Fetch(const RowSink& sink);
    int64_t CountChangedRows();

    Handle handle_;
    int kind_;
    Message params_;
    Message results_;
};

}  // namespace platform::firebird
