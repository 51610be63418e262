/*
 * Prepares one SQL statement and runs it through the engine's C interface. Construction prepares
 * it, asks the engine for its kind and sets up messages for parameters and results; `Run` then
 * fills in the parameters and executes. The kind and the presence of result columns decide whether
 * rows come through a cursor, as a single row with the execution itself, or not at all. Errors of
 * the engine surface as exceptions from `Status::Check`.
 */
#include "platform/firebird/statement.h"

#include <QScopeGuard>
#include <array>

#include "platform/firebird/status.h"

namespace platform::firebird {
namespace {

// What `isc_dsql_fetch` returns after the last row; it marks the end, not an error.
constexpr ISC_STATUS kNoMoreRows = 100;

/// An answer of the engine is a run of items: a tag, a two-byte length, and that many bytes.
using Answer = std::array<char, 64>;
constexpr int kItemHeader = 3;

Answer Ask(isc_stmt_handle* statement, char question) {
    Answer answer{};
    Status status;
    isc_dsql_sql_info(status, statement, 1, &question, answer.size(), answer.data());
    status.Check();
    return answer;
}

short ItemLength(const char* item) {
    return static_cast<short>(isc_vax_integer(item + 1, 2));
}

// The bytes 04 00 after the tag give a length of 4, and 03 00 00 00 after them the value 3.
int ItemValue(const char* item) {
    return isc_vax_integer(item + kItemHeader, ItemLength(item));
}

}  // namespace

// Delegating to the default constructor completes the object before this body runs, so when
// preparing throws, the destructor still drops the allocated statement.
Statement::Handle::Handle(isc_db_handle* database, isc_tr_handle* transaction, const QString& sql)
    : Handle() {
    Status status;
    isc_dsql_allocate_statement(status, database, &value);
    status.Check();
    isc_dsql_prepare(status, transaction, &value, 0, sql.toUtf8().constData(), SQL_DIALECT_V6, nullptr);
    status.Check();
}

Statement::Handle::~Handle() {
    if (value != 0) {
        Status ignored;
        isc_dsql_free_statement(ignored, &value, DSQL_drop);
    }
}

// The members are initialized in the order of their declaration; `handle_` has to stay first,
// because the others ask the prepared statement.
Statement::Statement(isc_db_handle* database, isc_tr_handle* transaction, const QString& sql)
    : handle_(database, transaction, sql),
      kind_(ItemValue(Ask(&handle_.value, isc_info_sql_stmt_type).data())),
      params_(&handle_.value, Message::Direction::Parameters),
      results_(&handle_.value, Message::Direction::Results) {}

int64_t Statement::Run(isc_tr_handle* transaction, const std::vector<SqlValue>& params, const RowSink& sink) {
    params_.Write(params);
    const bool hasCursor = OnlyReads() || kind_ == isc_info_sql_stmt_select_for_upd;
    // An INSERT with RETURNING, for example, has result columns but no cursor: its row arrives
    // with the execution.
    const bool returnsOneRow = !hasCursor && !results_.IsEmpty();
    Status status;
    isc_dsql_execute2(status, transaction, &handle_.value, SQLDA_VERSION1, params_.Descriptor(),
                      returnsOneRow ? results_.Descriptor() : nullptr);
    status.Check();
    if (hasCursor) {
        Fetch(sink);
        return 0;
    }
    if (returnsOneRow) {
        sink(results_.Read());
    }
    return CountChangedRows();
}

void Statement::Fetch(const RowSink& sink) {
    // The cursor is closed also when the sink wants no more rows or throws, as an open one would
    // stand in the way of the next execution. `DSQL_close` keeps the statement prepared.
    const auto closeCursor = qScopeGuard([this] {
        Status ignored;
        isc_dsql_free_statement(ignored, &handle_.value, DSQL_close);
    });
    Status status;
    while (isc_dsql_fetch(status, &handle_.value, SQLDA_VERSION1, results_.Descriptor()) != kNoMoreRows) {
        status.Check();
        if (!sink(results_.Read())) {
            return;
        }
    }
}

int64_t Statement::CountChangedRows() {
    const Answer answer = Ask(&handle_.value, isc_info_sql_records);
    if (answer[0] != isc_info_sql_records) {
        return 0;
    }
    int64_t count = 0;
    for (const char* item = &answer[kItemHeader]; *item != isc_info_end;
         item += kItemHeader + ItemLength(item)) {
        // Rows merely read are left out: 3 updated, 1 deleted and 5 selected give 4.
        if (*item != isc_info_req_select_count) {
            count += ItemValue(item);
        }
    }
    return count;
}

}  // namespace platform::firebird
